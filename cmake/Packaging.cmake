# Desktop integration and the Debian package.
include(GNUInstallDirs)

set(SCRIVLET_APP_ID example.harrowby.ScrivletGold)
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

install(FILES ${desktop}/${SCRIVLET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${SCRIVLET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/scrivlet-gold.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${desktop}/icons/scrivlet-gold.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${desktop}/icons/scrivlet-gold-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME scrivlet-gold.png)
endforeach()

set(CPACK_PACKAGE_NAME scrivlet-gold)
set(CPACK_PACKAGE_VENDOR Harrowby)
set(CPACK_PACKAGE_CONTACT "Harrowby <support@harrowby.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Note pad that keeps each note as rich text")
set(CPACK_PACKAGE_DESCRIPTION
    "Scrivlet Gold holds one note in a rich text editor: name it, format it,\n stamp the date or time, count its words, encipher a passage, print it,\n and keep it as an RTF file that other word processors open too.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.harrowby.example/)
# Libraries the program links come from dpkg-shlibdeps; what it loads at run
# time (the X11 platform, the SVG icon engine) and the note's face do not, so
# they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups2 is opened at run time, so the shared-library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, libqt6svg6, libcups2")
# The desktop entry (with the MIME types it opens), the MIME type and the icons
# land in folders that desktop-file-utils, shared-mime-info and
# hicolor-icon-theme watch with dpkg file triggers: dpkg rebuilds those
# databases after the package is installed or removed, so the package needs no
# maintainer scripts of its own.
include(CPack)
