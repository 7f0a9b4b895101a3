# The package's documents in share/doc/nudger: the licence as a machine-readable Debian
# copyright file and the changelog, gzip'ed without name or time stamp (-n) so the package
# builds the same every time.
find_program(NUDGER_GZIP gzip REQUIRED)
set(NUDGER_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/nudger)
set(NUDGER_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)

add_custom_command(
    OUTPUT ${NUDGER_DOC_BUILD_DIR}/copyright
    COMMAND ${CMAKE_COMMAND} -DLICENSE_FILE=${PROJECT_SOURCE_DIR}/LICENSE
            -DOUTPUT=${NUDGER_DOC_BUILD_DIR}/copyright "-DCONTACT=${NUDGER_CONTACT}"
            -DHOMEPAGE=${PROJECT_HOMEPAGE_URL} -P ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    COMMENT "Writing the Debian copyright file from LICENSE"
    VERBATIM)

# A native package's changelog.gz is its Debian changelog, which Debian's tools parse: the
# released versions of CHANGELOG.md in that format.
find_program(NUDGER_AWK awk REQUIRED)
add_custom_command(
    OUTPUT ${NUDGER_DOC_BUILD_DIR}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -DAWK=${NUDGER_AWK} -DPACKAGE=nudger "-DMAINTAINER=${NUDGER_CONTACT}"
            -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${NUDGER_DOC_BUILD_DIR}/changelog
            -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMAND ${NUDGER_GZIP} -9nf ${NUDGER_DOC_BUILD_DIR}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.awk
            ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMENT "Writing the Debian changelog from CHANGELOG.md"
    VERBATIM)

add_custom_target(nudger_docs ALL
                  DEPENDS ${NUDGER_DOC_BUILD_DIR}/copyright ${NUDGER_DOC_BUILD_DIR}/changelog.gz)
install(FILES ${NUDGER_DOC_BUILD_DIR}/copyright ${NUDGER_DOC_BUILD_DIR}/changelog.gz
        DESTINATION ${NUDGER_DOC_DIR})
