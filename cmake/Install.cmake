# Installs the program with what a desktop needs to show it: the desktop
# entry, the icons in the hicolor theme and the AppStream metainfo (only with
# the window: without it there is nothing to launch); then the manual pages,
# the copyright and the changelog.

if(TARGET zv71)
  install(TARGETS zv71 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS ZV71_ICON_SIZES)
    install(FILES "${ZV71_FREEDESKTOP_DIR}/icons/${size}x${size}/${ZV71_APP_ID}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.svg"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# What a Debian package carries in its documentation folder: the licence in
# the machine-readable form and the changelog, compressed.
set(ZV71_DEBIAN_DIR "${PROJECT_SOURCE_DIR}/assets/debian")
install(FILES "${ZV71_DEBIAN_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, built from their scdoc sources and compressed as Debian
# installs them (gzip -9n: no name or time stamp, so builds compare equal).
find_program(ZV71_SCDOC scdoc)
find_program(ZV71_GZIP gzip)
if(ZV71_SCDOC AND ZV71_GZIP)
  set(zv71_man_pages zv71-keys.1)
  if(TARGET zv71)
    list(APPEND zv71_man_pages zv71.1)
  endif()
  set(zv71_man_outputs "")
  foreach(page IN LISTS zv71_man_pages)
    set(source "${PROJECT_SOURCE_DIR}/docs/man/${page}.scd")
    set(output "${PROJECT_BINARY_DIR}/man/${page}.gz")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/man"
      COMMAND sh -c "\"$1\" < \"$2\" | \"$3\" -9n > \"$4\"" sh "${ZV71_SCDOC}" "${source}" "${ZV71_GZIP}" "${output}"
      DEPENDS "${source}"
      COMMENT "Building the manual page ${page}"
      VERBATIM)
    list(APPEND zv71_man_outputs "${output}")
  endforeach()
  add_custom_target(zv71-man-pages ALL DEPENDS ${zv71_man_outputs})
  install(FILES ${zv71_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "scdoc or gzip not found: no manual pages")
endif()

if(ZV71_GZIP)
  set(zv71_changelog "${PROJECT_BINARY_DIR}/changelog.gz")
  add_custom_command(
    OUTPUT "${zv71_changelog}"
    COMMAND sh -c "\"$1\" -9nc < \"$2\" > \"$3\"" sh "${ZV71_GZIP}" "${ZV71_DEBIAN_DIR}/changelog" "${zv71_changelog}"
    DEPENDS "${ZV71_DEBIAN_DIR}/changelog"
    VERBATIM)
  add_custom_target(zv71-changelog ALL DEPENDS "${zv71_changelog}")
  install(FILES "${zv71_changelog}" DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
