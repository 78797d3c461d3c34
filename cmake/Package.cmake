# The licence beside the program, and a Debian package of all that installs: `cpack -G DEB` in a
# build folder. Its dependencies are read from the shared libraries the program links.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_PACKAGE_NAME extremes)
set(CPACK_PACKAGE_VENDOR "The extremes developers")
set(CPACK_PACKAGE_CONTACT "The extremes developers <extremes@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small desktop exercise on a one-dimensional array of integers: type how
many elements the array has, type the integers into a row of cells, and the
first largest and the first smallest element change places. The row may be
as long as 2147483647 cells, and every change to it can be undone.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linked libraries do not tell: Qt's Wayland plugin, and its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
include(CPack)
