# Desktop integration and the Debian packages.
#
# Installs, in component "zorvane" (the default component, set before src/ is added, which
# installs the program and its window module there): the menu entry, the hicolor icons (SVG, and
# PNGs rendered from it at build time), the AppStream metainfo and the manual page. The office
# plugin, when the target zorvane_writer exists, installs itself in component "office":
#   install(TARGETS zorvane_writer LIBRARY DESTINATION ${ZORVANE_MODULE_INSTALL_DIR}
#           COMPONENT office)
# CPack then builds it as the package zorvane-office, so that the UNO libraries it links become
# dependencies of that package only, and zorvane merely recommends it. This file is included
# after src/, so that the target is known here.
include(GNUInstallDirs)

set(ZORVANE_APP_ID io.github.zorvane.Zorvane)
set(data_dir ${PROJECT_SOURCE_DIR}/data)
set(data_build_dir ${PROJECT_BINARY_DIR}/data)

# Icons: one SVG source, the PNG sizes menus and docks ask for rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${data_dir}/icons/${ZORVANE_APP_ID}.svg)
set(icon_pngs)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  set(png_dir ${data_build_dir}/icons/hicolor/${size}x${size}/apps)
  set(png ${png_dir}/${ZORVANE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(zorvane_icons ALL DEPENDS ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${data_dir}/${ZORVANE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_dir}/${ZORVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The README, which the About box points to.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvane)

configure_file(${data_dir}/zorvane.1.in ${data_build_dir}/zorvane.1 @ONLY)
install(FILES ${data_build_dir}/zorvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian packages: `cpack -G DEB` in the build folder, or scripts/package.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VENDOR "Zorvane")
set(CPACK_PACKAGE_CONTACT "Zorvane developers")
# CPackDeb puts a summary other than CPack's default above every package's description; left at
# the default, each package's description below brings its own synopsis line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)

set(CPACK_DEBIAN_ZORVANE_PACKAGE_NAME zorvane)
set(CPACK_DEBIAN_ZORVANE_DESCRIPTION
  "side-by-side text compare for the desktop and the command line\n\
Shows two text files side by side and marks in red every line of either file whose text\n\
occurs nowhere in the other file. Also a command-line report with diff-like exit codes,\n\
usable as the difftool of git.")
set(CPACK_COMPONENTS_ALL zorvane)
# shlibdeps adds what the executable and the window module link. The toolbar's SVG icons are drawn
# by Qt's SVG icon engine, a plugin that nothing links (the linker drops the unused Qt Svg
# library), so its package is named here.
set(CPACK_DEBIAN_ZORVANE_PACKAGE_DEPENDS "libqt6svg6")
set(zorvane_recommends "libreoffice-writer")

if(TARGET zorvane_writer)
  list(APPEND CPACK_COMPONENTS_ALL office)
  set(CPACK_DEBIAN_OFFICE_PACKAGE_NAME zorvane-office)
  set(CPACK_DEBIAN_OFFICE_PACKAGE_SECTION devel)
  # shlibdeps adds the UNO libraries; Writer itself is started, not linked.
  set(CPACK_DEBIAN_OFFICE_PACKAGE_DEPENDS
    "zorvane (= ${PROJECT_VERSION}), libreoffice-writer")
  set(CPACK_DEBIAN_OFFICE_DESCRIPTION
    "document compare in LibreOffice Writer for Zorvane\n\
Zorvane's document compare in LibreOffice Writer: hands both files to Writer's own\n\
document comparison and shows the result there as tracked changes.")
  set(zorvane_recommends "zorvane-office (= ${PROJECT_VERSION}), ${zorvane_recommends}")
endif()
set(CPACK_DEBIAN_ZORVANE_PACKAGE_RECOMMENDS "${zorvane_recommends}")

include(CPack)
