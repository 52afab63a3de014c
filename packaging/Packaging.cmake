# Install rules and the Debian package (cpack -G DEB).
#
# The program is installed as one program directory, lib/quillon: the program, the string
# library, the library of the PDF reports' outline (QUILLONPDF.so, loaded when a report is
# written), the workbook writer (QUILLONXLSX.so, loaded when a workbook is written), the report tool (quillon-report, and quillon-report-pdf beside it, which it runs for
# the printed report) and the shipped data, which the program finds beside itself.
# bin/quillon is the launcher script; bin/quillon-report is a relative symbolic link into the
# program directory (the tool finds its directory from its own resolved path, so the link works,
# also in an unpacked copy of the package).
set(QUILLON_INSTALL_PROGRAM_DIR lib/quillon)

install(TARGETS QUILLON QUILLONX QUILLONPDF QUILLONXLSX quillon-report quillon-report-pdf
  RUNTIME DESTINATION ${QUILLON_INSTALL_PROGRAM_DIR}
  LIBRARY DESTINATION ${QUILLON_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QUILLON_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/quillon DESTINATION bin)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${QUILLON_INSTALL_PROGRAM_DIR}/quillon-report
  ${CMAKE_BINARY_DIR}/packaging/quillon-report SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quillon-report DESTINATION bin)

# Desktop integration: the menu entry, its icon, the file types it opens (shared-mime-info) and
# the software-centre description (AppStream). Debian's triggers update the caches.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.orvenco.Quillon.desktop
  DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.orvenco.Quillon.svg
  DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.orvenco.Quillon.xml
  DESTINATION share/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.orvenco.Quillon.metainfo.xml
  DESTINATION share/metainfo)

# The manual page, compressed as Debian installs them (-n: no name or time stamp in the header,
# so the same page gives the same file).
set(QUILLON_MANPAGE ${CMAKE_BINARY_DIR}/packaging/quillon-report.1.gz)
add_custom_command(OUTPUT ${QUILLON_MANPAGE}
  COMMAND sh -c "gzip -9nc \"$1\" >\"$2.tmp\" && mv \"$2.tmp\" \"$2\""
    sh ${CMAKE_SOURCE_DIR}/packaging/quillon-report.1 ${QUILLON_MANPAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/quillon-report.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(quillon_manpage ALL DEPENDS ${QUILLON_MANPAGE})
install(FILES ${QUILLON_MANPAGE} DESTINATION share/man/man1)

# The Debian package. Its dependencies are the shared libraries' packages (dpkg-shlibdeps)
# and the fonts the printed report uses in place of Arial.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "Orvenco, Inc.")
set(CPACK_PACKAGE_VERSION ${QUILLON_VERSION_TEXT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Return-on-investment case for moving a network to Corvane")
set(CPACK_PACKAGE_DESCRIPTION
  "QUILLON builds the business case for moving an organisation's network to the Corvane network
operating system: yearly costs and savings, net present value, internal rate of return and a
break-even month, shown as tables and charts, printed as a report, with sensitivity and risk
figures. quillon-report gives the same results without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvenco Customer Support <support@orvenco.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.orvenco.example/")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Names in Chinese, Japanese or Korean need a font with their glyphs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wqy-microhei)
include(CPack)
