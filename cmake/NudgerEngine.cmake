# Engine libraries (core/base, core, net, monitor, engine) must stay free of Qt so that
# every front end, including the command line, can use them. Qt headers are not on their
# include path, and this check refuses a Qt library on their link line.
function(nudger_engine_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} Threads::Threads PRIVATE nudger_warnings)
    foreach(lib IN LISTS ARG_LINKS)
        if(lib MATCHES "^Qt")
            message(FATAL_ERROR "${name} is an engine library and must not link ${lib}")
        endif()
    endforeach()
endfunction()
