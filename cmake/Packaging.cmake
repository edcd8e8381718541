# Installation under a prefix and the Debian packages: `tarnel` (the game) and `tarnel-server`
# (the club host). The game installs as the portable program folder it runs from in the build,
# <prefix>/lib/tarnel/Tarnel/, read-only there, with <prefix>/bin/tarnel linking to its
# executable (the program finds its folder through /proc/self/exe, which names the target).
set(TARNEL_INSTALL_PROGRAM lib/tarnel/Tarnel)
set(TARNEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# --- the game -------------------------------------------------------------------------------
install(TARGETS Tarnel RUNTIME DESTINATION ${TARNEL_INSTALL_PROGRAM} COMPONENT game)
# What the build lays out beside the executable; whatever a run of the build's program wrote
# there (settings, records) stays out.
install(DIRECTORY ${TARNEL_PROGRAM_FOLDER}/ DESTINATION ${TARNEL_INSTALL_PROGRAM} COMPONENT game
  FILES_MATCHING
  PATTERN "*.dll"
  PATTERN "Tarnel.res"
  PATTERN "Tarnel.clb"
  PATTERN "Tarnel.net"
  PATTERN "Libraries-Attribution.txt"
  PATTERN "Help/*.html")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ../${TARNEL_INSTALL_PROGRAM}/Tarnel ${PROJECT_BINARY_DIR}/packaging/tarnel
  SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/tarnel DESTINATION bin COMPONENT game)
install(FILES ${TARNEL_PACKAGING}/${TARNEL_APP_ID}.desktop DESTINATION share/applications
  COMPONENT game)
install(FILES ${TARNEL_PACKAGING}/${TARNEL_APP_ID}.metainfo.xml DESTINATION share/metainfo
  COMPONENT game)
install(DIRECTORY ${TARNEL_ICON_FOLDER}/ DESTINATION share/icons/hicolor COMPONENT game)
install(FILES LICENSE DESTINATION share/doc/tarnel RENAME copyright COMPONENT game)

# --- the club host --------------------------------------------------------------------------
install(TARGETS tarnel-club-server tarnel-tournament-server RUNTIME DESTINATION bin
  COMPONENT server)
install(DIRECTORY ${PROJECT_BINARY_DIR}/bin/club-help/ DESTINATION share/tarnel-server/club-help
  COMPONENT server)
install(DIRECTORY ${TARNEL_CLUB_MEDIA}/ DESTINATION share/tarnel-server/club-media
  COMPONENT server)
# The template the package's set-up copies to /etc/tarnel-server/ with a secret of its own.
install(FILES ${TARNEL_PACKAGING}/tarnel-server.conf DESTINATION share/tarnel-server
  COMPONENT server)
file(GLOB TARNEL_UNITS ${TARNEL_PACKAGING}/systemd/*.service)
install(FILES ${TARNEL_UNITS} DESTINATION lib/systemd/system COMPONENT server)
install(PROGRAMS ${TARNEL_PACKAGING}/photo-ftp ${TARNEL_PACKAGING}/radio
  ${PROJECT_SOURCE_DIR}/scripts/radio-station DESTINATION lib/tarnel-server COMPONENT server)
install(FILES README.md DESTINATION share/doc/tarnel-server COMPONENT server)
install(FILES LICENSE DESTINATION share/doc/tarnel-server RENAME copyright COMPONENT server)

# --- packages -------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VENDOR "Tarnel")
set(CPACK_PACKAGE_CONTACT "Tarnel developers <dev@tarnel.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME tarnel)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_COMPONENT_GAME_DESCRIPTION "two-handed trick game with a 36-card deck
 Tarnel is a trick game for two players: trump is the suit of the stock's bottom card, the
 jack is the highest trump, only the five top trumps score, and games run to 41 points.
 Play against the computer, against a friend over TCP, in a local club with records, or
 online with world boards, chat, statistics and a tournament.")
# What the program loads at run time beside the libraries it links: its fonts, the GStreamer
# elements it plays through, the MIDI sound font.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "fonts-comic-neue, fonts-terminus-otb, fonts-liberation2, fonts-wqy-microhei, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, \
timgm6mb-soundfont")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "gstreamer1.0-alsa | gstreamer1.0-pulseaudio")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME tarnel-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "club web server and tournament server for Tarnel
 The servers a Tarnel club runs: the club web server (accounts, ratings, world boards, chat,
 statistics, the tournament's seats; SQLite by default, PostgreSQL for larger clubs), the
 tournament server with its ten tables, and systemd services for them, for the players'
 photo upload (vsftpd) and for the club's radio station (icecast2).")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
# The photo upload and the radio are optional services; the club offers the card libraries of
# the game package for download.
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS
  "vsftpd, icecast2, gstreamer1.0-tools, gstreamer1.0-plugins-good, python3, tarnel")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "postgresql")
foreach(script postinst prerm postrm)
  configure_file(${TARNEL_PACKAGING}/server-${script}
    ${PROJECT_BINARY_DIR}/packaging/server/${script} COPYONLY)
  list(APPEND TARNEL_SERVER_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/server/${script})
endforeach()
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${TARNEL_SERVER_SCRIPTS})
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
