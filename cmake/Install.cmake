# Installing as a desktop application, and the Debian package made from that install.
include(GNUInstallDirs)

# The designer and the command line look for the workbook reader beside themselves, so all
# three go to the same folder.
set(_vantu_programs vantu-barcode vantu-barcode-cli)
if(TARGET vantu-xls-reader)
  list(APPEND _vantu_programs vantu-xls-reader)
endif()
install(TARGETS ${_vantu_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_vantu_share ${CMAKE_INSTALL_DATAROOTDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/vantu-barcode.desktop
        DESTINATION ${_vantu_share}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/vantu-barcode.xml
        DESTINATION ${_vantu_share}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vantu-barcode.svg
        DESTINATION ${_vantu_share}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/application-x-vantu-label.svg
        DESTINATION ${_vantu_share}/icons/hicolor/scalable/mimetypes)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantu-barcode)
set(CPACK_PACKAGE_VENDOR "Vantu")
set(CPACK_PACKAGE_CONTACT "Vantu Barcode Maker developers <vantu-barcode@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Barcode label designer (بارکد ساز وانتو)")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantu Barcode Maker (بارکد ساز وانتو) designs barcode labels in Persian, right to left, \
fills them from spreadsheets and prints them. It comes with a command line that prints and \
exports labels without a display.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantu-barcode)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Library dependencies are read from the binaries (dpkg-shlibdeps, which needs `file`).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Persian captions and dialogs use Qt's own translations; xdg-utils answers the association
# check at start-up, which is skipped without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)
