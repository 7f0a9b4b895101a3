# Writes the Debian changelog from CHANGELOG.md with debian-changelog.awk (a build step
# cannot redirect output without a shell).
#   cmake -DAWK=... -DPACKAGE=... -DMAINTAINER=... -DINPUT=... -DOUTPUT=... -P this
execute_process(COMMAND ${AWK} -v "package=${PACKAGE}" -v "maintainer=${MAINTAINER}"
                        -f ${CMAKE_CURRENT_LIST_DIR}/debian-changelog.awk ${INPUT}
                OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
