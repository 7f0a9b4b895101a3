#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

// The program's version record: the fixed file and product versions and the string table of
// one language and code page, queried the way the classic version functions are.
struct VersionRecord {
    struct Fixed {
        std::uint32_t fileVersionMS = 0;  // major << 16 | minor
        std::uint32_t fileVersionLS = 0;  // patch << 16 | build
        std::uint32_t productVersionMS = 0;
        std::uint32_t productVersionLS = 0;
    };
    std::optional<Fixed> fixed;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> translation;  // language, code page
    // Keyed by the query path, e.g. "\StringFileInfo\041104b0\LegalCopyright".
    std::map<std::string, std::string> strings;

    // The value of a "\StringFileInfo\%04x%04x\<name>" path, or nothing.
    std::optional<std::string> Query(const std::string& path) const;
};

// The record compiled into this program from the build's version.
const VersionRecord& ProgramVersionRecord();

// "<name> Ver.<major>.<minor, two digits>" from the most significant half of a file version.
QString FormatVersionLine(const QString& programName, std::uint32_t fileVersionMS);
