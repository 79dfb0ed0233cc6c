# Fails unless every catalogue in po/ translates every text the sources mark, with nothing fuzzy or untranslated.
# Run with -DSOURCE_DIR= -DWORK_DIR= -DLANGUAGES= -DXGETTEXT= -DMSGFMT= -DMSGCMP= -DXGETTEXT_ARGUMENTS= -DSOURCES=
# (lists joined with "|").
string(REPLACE "|" ";" languages "${LANGUAGES}")
string(REPLACE "|" ";" xgettextArguments "${XGETTEXT_ARGUMENTS}")
string(REPLACE "|" ";" sources "${SOURCES}")

set(fresh ${WORK_DIR}/tessaly-current.pot)
execute_process(COMMAND ${XGETTEXT} ${xgettextArguments} --output=${fresh} ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
    message(FATAL_ERROR "xgettext failed: ${errors}")
endif()

set(problems "")
foreach(language IN LISTS languages)
    set(catalogue ${SOURCE_DIR}/po/${language}.po)
    execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${catalogue}
                    RESULT_VARIABLE failed ERROR_VARIABLE statistics OUTPUT_VARIABLE statisticsOut)
    string(STRIP "${statistics}${statisticsOut}" statistics)
    message(STATUS "po/${language}.po: ${statistics}")
    if(failed OR statistics MATCHES "fuzzy|untranslated")
        string(APPEND problems "po/${language}.po: ${statistics}\n")
    endif()
    # Texts of the sources the catalogue lacks or leaves untranslated.
    execute_process(COMMAND ${MSGCMP} ${catalogue} ${fresh} RESULT_VARIABLE failed ERROR_VARIABLE missing)
    if(failed)
        string(APPEND problems "po/${language}.po lacks texts of the sources (run the tessaly-po-update target and "
                               "translate them):\n${missing}\n")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${problems}")
endif()
