# Checks that every file of a layer includes only headers of its own layer or of layers below it, and names each
# include that reaches higher. Run as: cmake -DSOURCE_DIR=<project root> -P CheckLayers.cmake
#
# Layers, lowest first. resources/ holds the embedded images and includes none of the layers.
set(LAYERS resources constants data ui documents pages app)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<project root>")
endif()

set(violations 0)
foreach(layer IN LISTS LAYERS)
    list(FIND LAYERS ${layer} layerLevel)
    file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
            string(REGEX REPLACE "/.*$" "" folder "${header}")
            list(FIND LAYERS ${folder} folderLevel)
            if(folderLevel EQUAL -1)
                message(SEND_ERROR "${file} includes \"${header}\": ${folder}/ is not a layer the program's code may use")
                math(EXPR violations "${violations} + 1")
            elseif(folderLevel GREATER layerLevel)
                message(SEND_ERROR "${file} includes \"${header}\": ${folder}/ is a higher layer than ${layer}/ "
                                   "(layers, lowest first: constants, data, ui, documents, pages, app)")
                math(EXPR violations "${violations} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include(s) run against the layers; hand the higher part down as a function "
                        "instead (as the page is given its save-file chooser and its conflict dialog)")
endif()
message(STATUS "Every include stays within its layer or below it")
