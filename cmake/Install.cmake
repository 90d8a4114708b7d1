# Installs the program with what a desktop needs to show it: the desktop
# entry, the icon in the hicolor theme and the AppStream metainfo. Without
# the window there is nothing to launch, so none of it is installed.

set(ZV71_APP_ID io.github.zv71.Calculator)
set(ZV71_FREEDESKTOP_DIR "${PROJECT_SOURCE_DIR}/assets/freedesktop")

if(TARGET zv71)
  install(TARGETS zv71 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.svg"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES "${ZV71_FREEDESKTOP_DIR}/${ZV71_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
endif()
