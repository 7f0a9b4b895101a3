#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"

namespace cli {

// The program's own options, which may stand before or after the command.
inline constexpr std::string_view kSettingsOption = "--settings";
inline constexpr std::string_view kQuietFlag = "-q";
inline constexpr std::string_view kQuietLongFlag = "--quiet";

// A command line as read: the command it names and the arguments of every command (those
// of the others keep their defaults).
struct ParsedLine {
    std::string command;         // "wake", ...; "relay" for relay check
    std::string settingsOption;  // --settings as given
    bool quiet = false;
    ListArgs list;
    WakeArgs wake;
    CheckArgs check;
    CollectArgs collect;
    ExportArgs exportArgs;
    ResolveArgs resolve;
    ShutdownArgs shutdown;
    ShutdownArgs suspend;
    RelayCheckArgs relayCheck;
    friend bool operator==(const ParsedLine&, const ParsedLine&) = default;
};

// The lines scripts run most, read without building the option parser (which costs more
// than a wake itself): the program's options, a command that takes hosts, and at least one
// host, nothing else. Nothing for any other line, which the option parser reads.
std::optional<ParsedLine> ReadPlainLine(int argc, char** argv);

// The line as the option parser reads it with only the command it names; nothing when that
// does not simply succeed (help, the version and errors come from the whole command line).
std::optional<ParsedLine> ParseOneCommand(int argc, char** argv);

}  // namespace cli
