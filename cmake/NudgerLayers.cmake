if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)  # the policies of the build, also as a script
endif()

# The layer rule: which project folders the files of each folder may include. A layer may
# include itself and the layers listed after it, nothing else; files outside these folders
# (tests, benchmarks) are not checked. The window's four rooms: the kit below the host list
# and the dialogs, which know nothing of each other, and the main window above them all. core/base is the address and MAC text arithmetic that
# core and net share; the host record (the rest of core) and the sockets (net) sit side by
# side, and monitor joins them.
set(NUDGER_LAYERS
    "core/base:"
    "core:core/base"
    "net:core/base"
    "monitor:core/base,core,net"
    "engine:core/base,core,net,monitor"
    "cli:core/base,core,net,monitor,engine"
    "res:core/base,core,net,monitor,engine"
    "ui/kit:core/base,core,net,monitor,engine,cli,res"
    "ui/hostlist:core/base,core,net,monitor,engine,cli,res,ui/kit"
    "ui/dialogs:core/base,core,net,monitor,engine,cli,res,ui/kit"
    "ui/window:core/base,core,net,monitor,engine,cli,res,ui/kit,ui/hostlist,ui/dialogs")

# The layer a project include names ("core/base/Address.h" -> core/base), or empty.
function(nudger_included_layer include result)
    set(layer "")
    if(include MATCHES "^core/base/")
        set(layer core/base)
    elseif(include MATCHES "^ui/(kit|hostlist|dialogs|window)/")
        set(layer ui/${CMAKE_MATCH_1})
    elseif(include MATCHES "^(core|net|monitor|engine|cli|res|ui)/")
        set(layer ${CMAKE_MATCH_1})
    endif()
    set(${result} ${layer} PARENT_SCOPE)
endfunction()

# Fails (FATAL_ERROR) naming every include that breaks the rule under source_dir.
function(nudger_check_layers source_dir)
    set(violations "")
    foreach(entry IN LISTS NUDGER_LAYERS)
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 layer)
        list(LENGTH parts count)
        set(allowed ${layer})
        if(count GREATER 1)
            list(GET parts 1 below)
            string(REPLACE "," ";" below "${below}")
            list(APPEND allowed ${below})
        endif()
        # Every file of the folder, listed in a build or not: a new file obeys the rule too.
        file(GLOB files RELATIVE ${source_dir} ${source_dir}/${layer}/*.h ${source_dir}/${layer}/*.cpp)
        foreach(file IN LISTS files)
            file(STRINGS ${source_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" include "${line}")
                nudger_included_layer("${include}" included)
                if(included AND NOT included IN_LIST allowed)
                    string(REPLACE ";" ", " may "${allowed}")
                    list(APPEND violations "  ${file} includes \"${include}\" (${layer} may include ${may})")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(violations)
        string(REPLACE ";" "\n" violations "${violations}")
        message(FATAL_ERROR "Includes across the layers (see docs/ARCHITECTURE.md):\n${violations}")
    endif()
endfunction()

# As a script: cmake -DSOURCE_DIR=<tree> -P cmake/NudgerLayers.cmake
if(CMAKE_SCRIPT_MODE_FILE)
    nudger_check_layers(${SOURCE_DIR})
endif()
