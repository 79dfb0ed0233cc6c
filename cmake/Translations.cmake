# The program's translations: gettext catalogues in po/, compiled into <build>/locale/<lang>/LC_MESSAGES, where the
# program finds them beside its executable, and installed under share/locale.
#
#   cmake --build build --target tessaly-pot         extracts po/tessaly.pot from the sources
#   cmake --build build --target tessaly-po-update   also merges it into every po/<lang>.po

include(GNUInstallDirs)

find_program(XGETTEXT_EXECUTABLE xgettext REQUIRED)
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
find_program(MSGMERGE_EXECUTABLE msgmerge REQUIRED)

set(TESSALY_LANGUAGES de fr)
set(TESSALY_POT ${PROJECT_SOURCE_DIR}/po/tessaly.pot)
set(TESSALY_LOCALE_DIR ${PROJECT_BINARY_DIR}/locale)

# The keywords the sources mark texts with; wxTRANSLATE marks a text that is looked up later, where it is shown.
set(TESSALY_XGETTEXT_ARGUMENTS
    --from-code=UTF-8 --language=C++ --c++ --sort-by-file --add-comments=TRANSLATORS: --no-wrap
    --package-name=Tessaly --msgid-bugs-address=tessaly@example.org
    --keyword=_ --keyword=wxTRANSLATE --keyword=wxGetTranslation:1 --keyword=wxPLURAL:1,2
    --keyword=wxGETTEXT_IN_CONTEXT:1c,2 --keyword=wxTRANSLATE_IN_CONTEXT:1c,2 --keyword=wxGETTEXT_IN_CONTEXT_PLURAL:1c,2,3 --keyword=PLURAL_TEXT:1,2)

# Every source file that may hold a text the user reads, relative to the project so that the catalogue's
# references do not depend on where the project was checked out.
set(TESSALY_TRANSLATED_SOURCES "")
foreach(layer IN LISTS TESSALY_LAYERS)
    file(GLOB layerFiles CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${layer}/*.cpp
         ${PROJECT_SOURCE_DIR}/${layer}/*.h)
    list(APPEND TESSALY_TRANSLATED_SOURCES ${layerFiles})
endforeach()
list(SORT TESSALY_TRANSLATED_SOURCES)

add_custom_target(tessaly-pot
    COMMAND ${XGETTEXT_EXECUTABLE} ${TESSALY_XGETTEXT_ARGUMENTS} --output=${TESSALY_POT} ${TESSALY_TRANSLATED_SOURCES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Extracting po/tessaly.pot"
    VERBATIM)

set(mergeCommands "")
foreach(language IN LISTS TESSALY_LANGUAGES)
    list(APPEND mergeCommands COMMAND ${MSGMERGE_EXECUTABLE} --quiet --update --backup=none --no-wrap
         ${PROJECT_SOURCE_DIR}/po/${language}.po ${TESSALY_POT})
endforeach()
add_custom_target(tessaly-po-update ${mergeCommands} DEPENDS tessaly-pot VERBATIM)

set(compiledCatalogues "")
foreach(language IN LISTS TESSALY_LANGUAGES)
    set(source ${PROJECT_SOURCE_DIR}/po/${language}.po)
    set(compiled ${TESSALY_LOCALE_DIR}/${language}/LC_MESSAGES/tessaly.mo)
    add_custom_command(OUTPUT ${compiled}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSALY_LOCALE_DIR}/${language}/LC_MESSAGES
        COMMAND ${MSGFMT_EXECUTABLE} --check --output-file=${compiled} ${source}
        DEPENDS ${source}
        COMMENT "Compiling the ${language} catalogue"
        VERBATIM)
    list(APPEND compiledCatalogues ${compiled})
    install(FILES ${compiled} DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${language}/LC_MESSAGES)
endforeach()
add_custom_target(tessaly-translations ALL DEPENDS ${compiledCatalogues})

# Arguments of the test that every catalogue translates every text of the sources (cmake/CheckTranslations.cmake).
string(REPLACE ";" "|" TESSALY_LANGUAGES_PIPED "${TESSALY_LANGUAGES}")
string(REPLACE ";" "|" TESSALY_XGETTEXT_ARGUMENTS_PIPED "${TESSALY_XGETTEXT_ARGUMENTS}")
string(REPLACE ";" "|" TESSALY_TRANSLATED_SOURCES_PIPED "${TESSALY_TRANSLATED_SOURCES}")
