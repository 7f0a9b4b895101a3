/*
 * Builds the program's version record once from the build's version macros and answers queries on
 * it by exact path. MakeProgramRecord fills in the fixed versions and eight strings under one
 * language and code page. ProgramVersionRecord keeps the result in a function-local static.
 * FormatVersionLine turns the most significant half of a file version into the caption text.
 */
#include "ui/dialogs/VersionInfo.h"

#include <cstdio>

#include "res/Resources.h"
#include "res/StringIds.h"

namespace {

std::string StringPath(std::uint16_t language, std::uint16_t codePage, const char* name) {
    char path[96];
    // Each value is four lowercase hex digits, so language 0x0411 and code page 0x04B0 give
    // "041104b0"; a query spelled "04B0" finds nothing, because Query looks the path up exactly.
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", language, codePage, name);
    return path;
}

VersionRecord MakeProgramRecord() {
    constexpr std::uint32_t kMS = (NUDGER_VERSION_MAJOR << 16) | NUDGER_VERSION_MINOR;
    constexpr std::uint32_t kLS = (NUDGER_VERSION_PATCH << 16) | NUDGER_VERSION_TWEAK;
    char version[64];
    std::snprintf(version, sizeof version, "%u.%u.%u.%u", NUDGER_VERSION_MAJOR,
                  NUDGER_VERSION_MINOR, NUDGER_VERSION_PATCH, NUDGER_VERSION_TWEAK);

    VersionRecord record;
    record.fixed = VersionRecord::Fixed{kMS, kLS, kMS, kLS};
    constexpr std::uint16_t kLanguage = 0x0411;
    constexpr std::uint16_t kCodePage = 0x04B0;
    record.translation = std::make_pair(kLanguage, kCodePage);
    const std::pair<const char*, std::string> strings[] = {
        {"CompanyName", "The Nudger developers"},
        {"FileDescription", "Nudger"},
        {"FileVersion", version},
        {"InternalName", "Nudger.exe"},
        {"LegalCopyright", "Copyright (C) The Nudger developers"},
        {"OriginalFilename", "Nudger.exe"},
        {"ProductName", "Nudger"},
        {"ProductVersion", version},
    };
    for (const auto& [name, value] : strings) {
        record.strings[StringPath(kLanguage, kCodePage, name)] = value;
    }
    return record;
}

}  // namespace

std::optional<std::string> VersionRecord::Query(const std::string& path) const {
    const auto it = strings.find(path);
    if (it == strings.end()) {
        return std::nullopt;
    }
    return it->second;
}

const VersionRecord& ProgramVersionRecord() {
    // Built on the first call only; the language makes this initialisation run once even when two
    // threads make the first call together.
    static const VersionRecord record = MakeProgramRecord();
    return record;
}

// The top 16 bits are the major version and the low 16 the minor, so 0x0002000C gives "2" and
// "12".
QString FormatVersionLine(const QString& programName, std::uint32_t fileVersionMS) {
    // The minor version in two digits at least ("Ver.2.04"), padded before it is an argument.
    return res::Format(
        res::IDS_FMT_VERSION,
        {programName, QString::number(fileVersionMS >> 16),
         QString::number(fileVersionMS & 0xFFFFu).rightJustified(2, QLatin1Char('0'))});
}
