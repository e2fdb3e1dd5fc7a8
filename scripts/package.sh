#!/usr/bin/env bash
# Builds the Debian packages in build-package/ (or $ZORVANE_PACKAGE_DIR): zorvane_VERSION_ARCH.deb,
# and zorvane-office_VERSION_ARCH.deb when the office plugin is built. Install both with
#   sudo apt install ./build-package/*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_PACKAGE_DIR:-$root/build-package}
"$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# The prefix the package installs under: the program falls back on its module folder there.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}"
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
for deb in "$build"/*.deb; do
  echo "== $deb"
  dpkg-deb --field "$deb" Package Version Installed-Size Depends Recommends
done
