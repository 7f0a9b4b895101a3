# What identifies this release outside the program: its date, taken from the version's
# heading in CHANGELOG.md ("## 2.4.0.0 - 2026-12-15"), and the AppStream component id.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md NUDGER_RELEASE_HEADING
     REGEX "^## ${PROJECT_VERSION} - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT NUDGER_RELEASE_HEADING)
    message(FATAL_ERROR
            "CHANGELOG.md has no heading '## ${PROJECT_VERSION} - YYYY-MM-DD' for this version")
endif()
string(REGEX REPLACE "^.* - " "" NUDGER_RELEASE_DATE "${NUDGER_RELEASE_HEADING}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# Reverse DNS of the homepage's domain; a hyphen becomes an underscore, as AppStream asks.
set(NUDGER_APPSTREAM_ID example.c_seed_90579fd3.nudger)

# Who answers for the package and its metadata.
set(NUDGER_CONTACT "Nudger maintainers <maintainers@users.noreply.c-seed-90579fd3.example>")
