# Installed form of Tessaly and its Debian package.
#
# The program keeps its portable-folder behaviour (config.ini in the working
# directory, default database beside the executable). So that a menu start
# works, the program and tessaly-init go to a private folder under libexec, and
# the command on the PATH is a launcher that prepares a per-user folder and
# starts the program inside it.

include(GNUInstallDirs)

set(TESSALY_APP_ID org.example.Tessaly)
set(TESSALY_HELPERS_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessaly)
set(TESSALY_ICON_SIZES 16 32 48 64 128 256)

# A path relative to the launcher keeps the installed tree relocatable:
# `cmake --install --prefix`, DESTDIR staging and CPack all install elsewhere
# than the prefix configured here.
file(RELATIVE_PATH TESSALY_LAUNCHER_TO_HELPERS
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tessaly)
configure_file(${PROJECT_SOURCE_DIR}/desktop/tessaly.sh.in
               ${PROJECT_BINARY_DIR}/desktop/tessaly @ONLY)

install(TARGETS tessaly tessaly-init RUNTIME DESTINATION ${TESSALY_HELPERS_DIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/desktop/tessaly DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/${TESSALY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/${TESSALY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian wants these compressed with gzip -9n: no name or time stamp, so each build gives the same bytes.
function(tessaly_gzip source output)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
tessaly_gzip(${PROJECT_SOURCE_DIR}/desktop/tessaly.1 ${PROJECT_BINARY_DIR}/desktop/tessaly.1.gz)
tessaly_gzip(${PROJECT_SOURCE_DIR}/desktop/debian/changelog ${PROJECT_BINARY_DIR}/desktop/changelog.Debian.gz)

# The doc folder is named after the package, not the project (CMAKE_INSTALL_DOCDIR would say Tessaly).
set(TESSALY_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tessaly)
install(FILES ${PROJECT_BINARY_DIR}/desktop/tessaly.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/debian/copyright ${PROJECT_BINARY_DIR}/desktop/changelog.Debian.gz
        DESTINATION ${TESSALY_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tessaly)
foreach(size IN LISTS TESSALY_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/aaaa-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TESSALY_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VENDOR "The Tessaly developers")
set(CPACK_PACKAGE_CONTACT "Tessaly developers <tessaly@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# CPack turns each line into a line of the Debian description, whose lines stay under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Tessaly keeps price quotes for window panels in a local SQLite database."
       "A quote records a name, a customer, the panel material and size; Tessaly"
       "derives the price and tracks when each quote was created and changed."
       "Each user gets a folder of their own under ~/.local/share/tessaly."
       "Several PCs can share one set of quotes on a PostgreSQL server.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tessaly.example.org")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision of this packaging; it and the version head desktop/debian/changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime dependencies (wxWidgets, its web view, SQLite, ...) come from the
# libraries the binaries actually link, via dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolkit's catalogues, which no library links: its stock texts (Yes, No, Cancel) in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "wx3.2-i18n")
include(CPack)
