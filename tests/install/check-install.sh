#!/usr/bin/env bash
# Usage: check-install.sh BUILD_DIR APP_ID VERSION WINDOW_MODULE
# Installs the component "zorvane" of BUILD_DIR with prefix /usr into a temporary DESTDIR and
# checks what a desktop and a package manager rely on. WINDOW_MODULE is the window module's path
# under the prefix. Every failure is listed; exit 1 if any.
set -euo pipefail
build=$1 app_id=$2 version=$3 window_module=$4

destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
DESTDIR=$destdir cmake --install "$build" --prefix /usr --component zorvane >/dev/null
root=$destdir/usr

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A validator passes only when it has nothing at all to say: hints and warnings count too.
expect_silent() {
  local what=$1 output
  shift
  if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
    fail "$what:"
    printf '%s\n' "$output"
  fi
}

icon_sizes=(16 24 32 48 64 128 256)

expected_files() {
  echo bin/zorvane
  echo "$window_module"
  echo "share/applications/$app_id.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  echo share/man/man1/zorvane.1
  echo share/doc/zorvane/README.md
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  for size in "${icon_sizes[@]}"; do
    echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"
  done
}

# The main package holds these files and nothing else (the office plugin is a package of its own).
installed=$(cd "$root" && find . -type f -printf '%P\n' | sort)
expected=$(expected_files | sort)
if [ "$installed" != "$expected" ]; then
  fail "installed files differ from the expected list:"
  diff <(echo "$expected") <(echo "$installed") || true
fi

desktop=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml

expect_silent "desktop-file-validate" desktop-file-validate "$desktop"
if ! output=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  fail "appstreamcli validate --no-net:"
  printf '%s\n' "$output"
fi

# What the menu entry names must be there: the program, its icon, and files to open (%F).
desktop_value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(desktop_value Exec)" = "zorvane %F" ] || fail "Exec is '$(desktop_value Exec)', not 'zorvane %F'"
[ -x "$root/bin/$(desktop_value TryExec)" ] || fail "TryExec names no installed program"
[ "$(desktop_value Icon)" = "$app_id" ] || fail "Icon is '$(desktop_value Icon)', not '$app_id'"
# A compare tool never becomes the default opener of a file type: a desktop entry that lists a
# MIME type is a candidate default for it (the only one on a system without an editor), so the
# entry lists none, as Meld's does.
[ -z "$(desktop_value MimeType)" ] || fail "the menu entry lists MIME types: $(desktop_value MimeType)"

# The metainfo file describes this menu entry, this program and this version.
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $app_id.desktop"
grep -q "<binary>zorvane</binary>" "$metainfo" || fail "metainfo does not provide the binary zorvane"
# Software centres hide or flag an application without a content rating.
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo has no OARS content rating"
newest_release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest_release" = "$version" ] ||
  fail "newest release in the metainfo is '$newest_release', the project is $version"

# Each PNG has the size of the folder it lies in (width and height from the IHDR chunk).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in "${icon_sizes[@]}"; do
  png=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$png" ] || continue
  [ "$(png_size "$png")" = "${size}x$size" ] || fail "$png is $(png_size "$png")"
done

# The manual page formats without a warning and carries the project's version.
expect_silent "groff warnings in zorvane.1" groff -man -ww -z "$root/share/man/man1/zorvane.1"
grep -q "^\.TH ZORVANE 1 .*\"Zorvane $version\"" "$root/share/man/man1/zorvane.1" ||
  fail "zorvane.1 does not name version $version"

# The installed program runs.
if ! output=$("$root/bin/zorvane" --version 2>&1) || [ "$output" != "zorvane $version" ]; then
  fail "installed zorvane --version printed '$output'"
fi

# The installed program finds the window module where it is installed (not in the build tree):
# the PDF export, which needs it, writes a PDF.
pdf=$destdir/out.pdf
printf 'one\ntwo\n' >"$destdir/a.txt"
printf 'one\nthree\n' >"$destdir/b.txt"
status=0
output=$(env -u ZORVANE_PLUGIN_DIR QT_QPA_PLATFORM=offscreen \
  "$root/bin/zorvane" --pdf "$pdf" "$destdir/a.txt" "$destdir/b.txt" 2>&1) || status=$?
if [ "$status" -ne 1 ] || [ "$(head -c 5 "$pdf" 2>/dev/null)" != "%PDF-" ]; then
  fail "installed zorvane --pdf exited $status and wrote no PDF: $output"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "Installed files, menu entry, metainfo, icons, manual page and program are in order."
