# What `cmake --install` and the Debian package put beside the programs (each
# program's CMakeLists.txt installs itself into bin/):
#   share/wandora/            the resources (pages, pictures, tours, tracks,
#                             Info.plist, imageResource.plist, Settings.bundle)
#   share/wandora/guide-demo/ the guide server's demo data (tools/guide-server)
#   share/applications/, share/metainfo/, share/icons/hicolor/: the menu entry

set(WANDORA_APP_ID org.wandora.Wandora)
# Where docs/screenshots is published: the software centre shows the pictures
# of the metainfo from there. Set it when publishing; the default is a
# reserved example address.
set(WANDORA_SCREENSHOTS_URL "https://wandora.example/screenshots" CACHE STRING
  "Web address of docs/screenshots, for the AppStream metainfo")

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${WANDORA_INSTALL_DATADIR})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WANDORA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WANDORA_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${WANDORA_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${WANDORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WANDORA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
