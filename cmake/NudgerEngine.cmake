# Engine libraries (core/base, core, net, monitor, engine) must stay free of Qt so that
# every front end, including the command line, can use them. Qt headers are not on their
# include path, and this check refuses a Qt library on their link line.
# nudgerctl is tested with its descriptors used up (prlimit), as a wait for more hosts than
# the limit allows does. UndefinedBehaviorSanitizer's vptr check tests memory through a pipe
# and, when no pipe can be made, reports an "invalid vptr" that is not there; so the code
# nudgerctl is built from leaves out that one check. The window keeps it.
function(nudger_without_vptr_check target)
    if(NUDGER_SANITIZE MATCHES "undefined")
        target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
    endif()
endfunction()

function(nudger_engine_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} Threads::Threads PRIVATE nudger_warnings)
    nudger_without_vptr_check(${name})
    foreach(lib IN LISTS ARG_LINKS)
        if(lib MATCHES "^Qt")
            message(FATAL_ERROR "${name} is an engine library and must not link ${lib}")
        endif()
    endforeach()
endfunction()
