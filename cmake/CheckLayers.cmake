# The layers of src/, from the bottom up. A file may include the headers of its own folder and of
# lower layers only; two folders of one layer stay out of each other. Run by the build (target
# `layers`) whenever a source changes:
#   cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P CheckLayers.cmake
#
#   widgets                                      Qt widgets of our own, nothing of the program
#   seams                                        the interfaces the core talks through
#   common                                       small helpers: texts, paths, the user's folders
#   link                                         serial link, unit protocol, unit features
#   params                                       the unit's records, their transfer and checks
#   editing files firmware                       editing rules; files, presets, backups; images
#   platform                                     Qt and Win32 adapters behind the seams
#   flows app                                    flows across subsystems; what both front ends share
#   cli gui                                      the front ends
set(rank_widgets 0)
set(rank_seams 0)
set(rank_common 1)
set(rank_link 2)
set(rank_params 3)
set(rank_editing 4)
set(rank_files 4)
set(rank_firmware 4)
set(rank_platform 5)
set(rank_flows 6)
set(rank_app 6)
set(rank_cli 7)
set(rank_gui 7)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(violations "")
foreach(source ${sources})
    string(REGEX MATCH "^[^/]+" layer ${source})
    if(NOT DEFINED rank_${layer})
        list(APPEND violations "${source}: folder '${layer}' has no layer")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*$" "\\1" target ${line})
        if(target STREQUAL layer OR NOT DEFINED rank_${target})
            continue()
        endif()
        if(layer STREQUAL "widgets" OR target STREQUAL "widgets")
            if(NOT layer STREQUAL "gui")
                list(APPEND violations "${source} -> ${target}: only the window uses the widgets, which use nothing of the program")
            endif()
        elseif(NOT rank_${target} LESS rank_${layer})
            list(APPEND violations "${source} -> ${target}: '${target}' is not below '${layer}'")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes that break the layers (cmake/CheckLayers.cmake):\n  ${text}")
endif()
file(TOUCH ${STAMP})
