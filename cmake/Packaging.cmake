# The Debian package (scripts/package runs `cpack -G DEB` in the build tree).
# It holds what `cmake --install` installs, under /usr; its dependencies are
# computed from the programs' libraries (dpkg-shlibdeps) plus what Qt loads at
# run time without linking it.
set(CPACK_PACKAGE_NAME wandora)
set(CPACK_PACKAGE_VENDOR "wandora")
set(CPACK_PACKAGE_CONTACT "wandora developers <wandora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "city travel guide with offline packages, maps and spoken commentary")
set(CPACK_PACKAGE_DESCRIPTION "A city travel-guide client (漫途客): choose a city, install its offline guide
package and browse its sights on a map, with route guidance and an automatic audio guide. Includes
the reference guide server (wandora-guide-server) with its demo data and the package tool
(wandora-pack).")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so no library names them: the display platform
# plugins, the web engine's helper process, the position plugins (GeoClue),
# the media back end of the audio player and the Chinese fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6webenginecore6-bin, libqt6positioning6-plugins, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
