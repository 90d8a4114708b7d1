# The Debian package, built with `cpack -G DEB` from the build directory
# (scripts/build-package.sh builds it with Debian's hardening flags).
# Its dependencies are read from the installed binaries by dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zv71)
set(CPACK_PACKAGE_VENDOR "zv71 developers")
# A package must name its maintainer with an address; the same one signs
# assets/debian/changelog.
set(CPACK_PACKAGE_CONTACT "zv71 maintainers <maintainers@zv71.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reverse-Polish scientific desktop calculator")
set(CPACK_STRIP_FILES ON)
# strip alone keeps the compiler's .comment and .note sections.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but wanted: the layout is drawn for Arial's metrics, which
# Liberation Sans shares, Qt needs its plugin to run natively on Wayland, and
# its SVG plugins to show the icons of themes drawn in SVG (KDE's Breeze: the
# error box's icon among them). Debian 13 ships those plugins apart; on 12
# they come with the library.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland, qt6-svg-plugins | libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A small desktop calculator worked like a pocket one: a four-level stack,
reverse-Polish entry and a 15-digit display, logarithms, powers and
trigonometry in degrees or radians, fourteen memory registers and a solver
for reactances and resonance. The program is in Russian.
.
The package also holds zv71-keys, a command-line driver that runs key
sequences through the calculator and prints its state as JSON.")

# A cross build's package is of the target's architecture, and its
# libraries, which dpkg-shlibdeps reads, are in the root it was built
# against; scripts/build-package.sh --arch names that root's package
# database for it.
if(CMAKE_CROSSCOMPILING AND ZV71_CROSS_ROOT)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZV71_CROSS_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
      "${ZV71_CROSS_ROOT}/lib/${ZV71_CROSS_MULTIARCH}" "${ZV71_CROSS_ROOT}/usr/lib/${ZV71_CROSS_MULTIARCH}")
  set(CPACK_ZV71_STRIP "${CMAKE_STRIP}")
endif()

include(CPack)
