# CPack runs this on the staged files before it packs them: the compiler's .comment section
# is no use in an installed program, and Debian's own packages drop it, as dh_strip does.
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*/bin/*)
if(NOT staged_programs)
    message(FATAL_ERROR "no staged programs under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS staged_programs)
    execute_process(COMMAND ${CPACK_NUDGER_OBJCOPY} --remove-section=.comment ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
