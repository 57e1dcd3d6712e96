# Installing the desktop game: `cmake --install` puts it under a prefix in the usual places, and
# CPack's DEB generator makes a Debian package from the same rules (scripts/package.sh).
#   bin/dartdojo                              finds its files in ../share/dartdojo
#   share/dartdojo/assets, settings.json      the baked art, the tables, the account settings
#   share/applications/ID.desktop             the menu entry
#   share/icons/hicolor/NxN/apps/ID.png       the icon, baked from the game's art
#   share/metainfo/ID.metainfo.xml            what software centres show
#   share/man/man6/dartdojo.6.gz              the manual, made from --help
include(GNUInstallDirs)

set(DARTDOJO_APP_ID "org.dartdojo.dartdojo" CACHE STRING "Reverse-DNS id of the desktop entry")
set(DARTDOJO_HOMEPAGE "https://dartdojo.example/" CACHE STRING "The game's home page")
# The README's screenshot, where the home page serves it.
set(DARTDOJO_SCREENSHOT_URL "${DARTDOJO_HOMEPAGE}docs/battle.png" CACHE STRING
    "Where software centres fetch the screenshot")
set(DARTDOJO_RELEASE_DATE "2027-01-04" CACHE STRING "The date of this version's release")

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(packaged ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/dartdojo.desktop.in ${packaged}/${DARTDOJO_APP_ID}.desktop @ONLY)
configure_file(${packaging}/dartdojo.metainfo.xml.in ${packaged}/${DARTDOJO_APP_ID}.metainfo.xml
               @ONLY)

# The icons are drawn by the art's own generators, as the baker draws the pictures; the web
# build's page takes the phone's sizes from the same run.
add_executable(icon_baker ${packaging}/icon_baker.cpp)
target_link_libraries(icon_baker PRIVATE dd_art_bake)
find_program(PNGQUANT pngquant)
if(NOT PNGQUANT)
  message(FATAL_ERROR "pngquant is missing (scripts/deps.sh installs it): it packs the phone's icons")
endif()
set(ICON_FOLDER ${CMAKE_BINARY_DIR}/icons)
set(ICON_STAMP ${ICON_FOLDER}/baked.stamp)
add_custom_command(
  OUTPUT ${ICON_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env
          LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
          $<TARGET_FILE:icon_baker> --name ${DARTDOJO_APP_ID} --desktop ${ICON_FOLDER}/desktop
          --web ${ICON_FOLDER}/web
  # The phone's icons are downloaded with the page: a palette of their colours keeps their look
  # (pngquant's own measure of it at 85 or more of 100) at a third of the size.
  COMMAND ${PNGQUANT} --force --strip --speed 1 --quality 85-100 --ext .png
          ${ICON_FOLDER}/web/icon-192.png ${ICON_FOLDER}/web/icon-512.png
          ${ICON_FOLDER}/web/icon-maskable-512.png ${ICON_FOLDER}/web/apple-touch-icon.png
  COMMAND ${CMAKE_COMMAND} -E touch ${ICON_STAMP}
  DEPENDS icon_baker
  COMMENT "Baking the game's icons")
add_custom_target(game_icons ALL DEPENDS ${ICON_STAMP})

# The manual is the command line's own help, section 6 (games).
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man is missing (scripts/deps.sh installs it): it makes the manual")
endif()
set(MAN_PAGE ${CMAKE_BINARY_DIR}/man/dartdojo.6)
add_custom_command(
  OUTPUT ${MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -E env
          ASAN_OPTIONS=detect_leaks=0
          ${HELP2MAN} --no-info --section=6
          "--name=an arcade game: hold to throw darts, release for skill volleys"
          --output=${MAN_PAGE} $<TARGET_FILE:dartdojo>
  # -n: no time stamp in the archive, so the same build makes the same package.
  COMMAND gzip -9nf ${MAN_PAGE}
  DEPENDS dartdojo
  COMMENT "Writing the manual from --help")
add_custom_target(man_page ALL DEPENDS ${MAN_PAGE}.gz)

install(TARGETS dartdojo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/dartdojo)
install(FILES ${CMAKE_BINARY_DIR}/settings.json DESTINATION ${CMAKE_INSTALL_DATADIR}/dartdojo)
install(FILES ${packaged}/${DARTDOJO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaged}/${DARTDOJO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ICON_FOLDER}/desktop/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dartdojo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Dart Dojo developers")
set(CPACK_PACKAGE_CONTACT "The Dart Dojo developers <games@dartdojo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: hold to throw darts, release for skill volleys")
set(CPACK_PACKAGE_DESCRIPTION
    "Three ninjas stand at the near end of a scrolling floor while monsters march in from the far end. Hold the mouse button or a finger on the field and every ninja throws darts; release, and each throws skill-shaped volleys. Coins dropped by monsters buy permanent upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DARTDOJO_HOMEPAGE})
# The libraries the binary links, as dpkg-shlibdeps finds them; OpenGL itself is opened by
# libepoxy at run time, so no link shows it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
include(CPack)
