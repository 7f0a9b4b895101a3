// The command line: commands, options and their help, parsed with CLI11.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Privilege.h"
#include "core/base/Address.h"
#include "core/base/SecureOn.h"
#include "net/ProbePacing.h"

namespace cli {
namespace {

const CLI::Validator kIpv4Address(
    [](std::string& text) -> std::string {
        if (NET_ParseIPv4(text) == kAddressNone && text != "255.255.255.255")
            return "'" + text + "' is not an IPv4 address";
        return {};
    },
    "ADDR", "IPv4 address");

const CLI::Validator kMacAddress(
    [](std::string& text) -> std::string {
        // Parsed only to test the text: the option keeps the text itself, and a nonzero result
        // from NET_ParseMacText is a refusal.
        MacBytes mac;
        if (NET_ParseMacText(text, mac) != 0)
            return "'" + text + "' is not a MAC address";
        return {};
    },
    "MAC", "MAC address");

// Never echoes the text: it is a password.
const CLI::Validator kSecureOnPassword(
    [](std::string& text) -> std::string {
        // An empty text is refused even where NET_ParseSecureOn would accept it, and the message
        // names the two forms without repeating what was typed.
        if (!NET_ParseSecureOn(text) || text.empty())
            return "--password takes 6 bytes as xx:xx:xx:xx:xx:xx or 4 bytes as a.b.c.d";
        return {};
    },
    "PASSWORD", "SecureOn password");

// CLI11's own range check prints the whole range of a double (310 digits).
const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
        // Plain decimal only, as from_chars reads it (which would load libm at every start for
        // its rounding mode): strtod's blanks, plus signs and hexadecimal forms are refused.
        const bool plain =
            !text.empty() && text.find_first_of(" \t\n\v\f\r+xX") == std::string::npos;
        char* end = nullptr;
        const double seconds = plain ? std::strtod(text.c_str(), &end) : 0;
        // strtod must use the whole text, so '2s' fails; isfinite refuses 'inf', 'nan' and an
        // overflow such as '1e999'; a minus sign, which passes the character check, ends at
        // seconds <= 0, as '0' does.
        if (!plain || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds <= 0)
            return "--wait takes a number of seconds greater than 0";
        return {};
    },
    "SECONDS", "seconds greater than 0");

// One help text for the HOST argument of wake, check, export, shutdown and suspend.
constexpr const char* kHostHelp =
    "hosts by index (as list shows it), host name, IP address or MAC address; a name "
    "selects every host that has it";

// The optional stays empty when --parallel is absent, so the command keeps its own default
// (collect takes it with value_or); CLI11 refuses values outside 1 to kMaxParallelProbes.
void AddParallelOption(CLI::App& command, std::optional<int>& parallel) {
    command
        .add_option("--parallel", parallel,
                    "most probes in flight at once (default: PARALLEL_PROBES; 1: one by one)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxParallelProbes));
}

// The first word that is neither an option nor the value of --settings: the command.
std::string FirstWord(int argc, char** argv) {
    // argv[0] is the program and is skipped; the word after --settings is its file, so '--settings
    // cfg wake' names wake, not cfg.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == kSettingsOption) {
            ++i;
            continue;
        }
        if (!word.starts_with("-"))
            return std::string(word);
    }
    // Empty when no such word is left, as with 'nudgerctl --help' alone.
    return {};
}

// The program's own options and help; the commands are added after.
void DescribeProgram(CLI::App& app, ParsedLine& line) {
    // Wide enough that the longest option with its needs ("--ip TEXT:ADDR Needs: --mac") keeps
    // a gap before its description, which the manual page generator needs to tell them apart.
    app.get_formatter()->column_width(32);
    // The text printed by --version joins the four NUDGER_VERSION parts with dots.
    app.set_version_flag("--version", "nudgerctl " + std::to_string(NUDGER_VERSION_MAJOR) + "." +
                                          std::to_string(NUDGER_VERSION_MINOR) + "." +
                                          std::to_string(NUDGER_VERSION_PATCH) + "." +
                                          std::to_string(NUDGER_VERSION_TWEAK));
    app.add_option(std::string(kSettingsOption), line.settingsOption, "settings file to use")
        ->type_name("FILE");
    // The quiet flag is registered under both its short and its long spelling, joined by a comma
    // as CLI11 expects.
    app.add_flag(std::string(kQuietFlag) + "," + std::string(kQuietLongFlag), line.quiet,
                 "print results only, no confirmations");
    // Exactly one command must be named; with fallthrough a command's parser hands --settings or
    // the quiet flag up to the program, so they may come before or after the command.
    app.require_subcommand(1);
    app.fallthrough();  // global options may also follow the command
}

CLI::App* AddList(CLI::App& app, ListArgs& list) {
    CLI::App* command = app.add_subcommand("list", "show the hosts of the settings file");
    command
        ->add_option("--format", list.format, "text (default), clip or json (one object per line)")
        ->check(CLI::IsMember({"text", "clip", "json"}));
    return command;
}

CLI::App* AddWake(CLI::App& app, WakeArgs& wake) {
    CLI::App* command = app.add_subcommand("wake", "send the magic packet to hosts");
    // An empty type name keeps a type tag out of the help; the vector takes every remaining plain
    // word.
    command->add_option("HOST", wake.hosts, kHostHelp)->type_name("");
    CLI::Option* mac =
        command->add_option("--mac", wake.mac, "MAC address of a host not in the list")
            ->check(kMacAddress);
    CLI::Option* ip = command->add_option("--ip", wake.ip, "IPv4 address of a host not in the list")
                          ->check(kIpv4Address);
    CLI::Option* netmask =
        command->add_option("--netmask", wake.netmask, "its netmask (default: class default)")
            ->check(kIpv4Address);
    // --mac and --ip come only together, and --netmask only with --ip, so a host outside the list
    // is described whole or not at all.
    mac->needs(ip);
    ip->needs(mac);
    netmask->needs(ip);
    command->add_flag("-y,--yes", wake.yes, "wake hosts of other networks without asking");
    command
        ->add_option("--password", wake.password,
                     "SecureOn password after the packet, for every host woken (default: each "
                     "host's SECUREON)")
        ->check(kSecureOnPassword);
    command->footer(
        "Every check (address, MAC, other network) comes before the first packet: a wake that\n"
        "refuses one host sends nothing. Waking never writes the settings file.");
    command
        ->add_option("--wait", wake.waitSeconds,
                     "then probe each woken host until it is up, at most SECONDS, and print "
                     "each change of its state")
        ->type_name("SECONDS")
        ->check(kPositiveSeconds);
    // Runs after the whole parse. Since --ip and --mac need each other, an empty ip means no
    // outside host, and with no HOST either there is nothing to wake; the thrown ValidationError
    // reaches the ParseError handling like any other parse error.
    command->final_callback([&wake] {
        if (wake.hosts.empty() && wake.ip.empty())
            throw CLI::ValidationError("wake: name a host, or give --mac and --ip");
    });
    return command;
}

CLI::App* AddCheck(CLI::App& app, CheckArgs& check) {
    CLI::App* command = app.add_subcommand("check", "probe all or the named hosts once");
    command->add_option("HOST", check.hosts, kHostHelp)->type_name("");
    AddParallelOption(*command, check.parallel);
    command
        ->add_option("--format", check.format,
                     "text (default), or json: one object per host and line with address, name, "
                     "state, by and mac")
        ->check(CLI::IsMember({"text", "json"}));
    return command;
}

CLI::App* AddCollect(CLI::App& app, CollectArgs& collect) {
    CLI::App* command =
        app.add_subcommand("collect", "sweep an address range for hosts that answer");
    // START and END are only checked as addresses here; a reversed pair is accepted and put in
    // order by the collect command.
    command->add_option("START", collect.start, "first address")->required()->check(kIpv4Address);
    command->add_option("END", collect.end, "last address")->required()->check(kIpv4Address);
    command
        ->add_option("--netmask", collect.netmask,
                     "netmask of the collected hosts (default: class default of START)")
        ->check(kIpv4Address);
    // The upper bound, 2147483647, is the largest signed 32-bit integer; zero and negative
    // timeouts are refused.
    command
        ->add_option("--timeout", collect.timeoutMs,
                     "reply timeout per address (default: COLLECT_HOST_ICMP_TIME_OUT)")
        ->type_name("MS")
        ->check(CLI::Range(1, 2147483647));
    AddParallelOption(*command, collect.parallel);
    command->footer(
        "Each answering address is printed as it is found. Exit status 1 when no address\n"
        "answered, or the sweep was stopped (Ctrl+C, MAX_HOST_NUM).");
    command->add_flag(
        "--add", collect.add,
        "append the new hosts to the settings file (not listed ones, up to MAX_HOST_NUM)");
    command
        ->add_option("--format", collect.format,
                     "text (default) or json (progress, hosts and the end, one object per line)")
        ->check(CLI::IsMember({"text", "json"}));
    // --via is not checked here: the collect command finds its relay and, when it finds none for
    // the given text, ends with the usage status.
    command->add_option(
        "--via", collect.via,
        "run the sweep on this relay (user@host[:port]); default: the relay of START's subnet");
    return command;
}

CLI::App* AddImport(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "import", "append hosts given in the clipboard text form on standard input");
    command->footer(
        "One host per line: name,comment,address,netmask,MAC. Read as the window pastes: the\n"
        "hosts before a malformed line are stored. Nothing is stored when the hosts would pass\n"
        "MAX_HOST_NUM, or while a window that uses the same settings file runs.");
    return command;
}

CLI::App* AddExport(CLI::App& app, ExportArgs& exportArgs) {
    CLI::App* command =
        app.add_subcommand("export", "print all or the named hosts in the clipboard text form");
    command->add_option("HOST", exportArgs.hosts, kHostHelp)->type_name("");
    return command;
}

CLI::App* AddResolve(CLI::App& app, ResolveArgs& resolve) {
    CLI::App* command =
        app.add_subcommand("resolve", "look up the address, host name and MAC address of a host");
    command->add_option("NAME|ADDR", resolve.target, "host name or IPv4 address")
        ->type_name("")
        ->required();
    command->add_flag("-a,--address", resolve.address, "print the address only");
    command->add_flag("-n,--name", resolve.name, "print the host name only");
    command->add_flag("-m,--mac", resolve.mac, "print the MAC address only");
    return command;
}

// The options shutdown and suspend share.
void AddPowerOptions(CLI::App& command, ShutdownArgs& power) {
    // HOST is required here, so shutdown and suspend refuse a line that names no host.
    command.add_option("HOST", power.hosts, kHostHelp)->type_name("")->required();
    command.add_flag("-y,--yes", power.yes, "do not ask");
    command.add_flag("--dry-run", power.dryRun, "print the command lines, run nothing");
    command
        .add_option("--wait", power.waitSeconds,
                    "then probe each host until it is down or silent, at most SECONDS")
        ->type_name("SECONDS")
        ->check(kPositiveSeconds);
}

CLI::App* AddShutdown(CLI::App& app, ShutdownArgs& shutdown) {
    CLI::App* command = app.add_subcommand(
        "shutdown", "shut hosts down: over SSH with SSH_POWER, else Windows hosts' remotely");
    AddPowerOptions(*command, shutdown);
    return command;
}

CLI::App* AddSuspend(CLI::App& app, ShutdownArgs& suspend) {
    // Suspend takes the same options into its own ShutdownArgs, line.suspend, kept apart from
    // line.shutdown.
    CLI::App* command =
        app.add_subcommand("suspend", "suspend hosts over SSH (hosts with SSH_POWER)");
    AddPowerOptions(*command, suspend);
    return command;
}

// relay check: the one command under relay.
CLI::App* AddRelayCheck(CLI::App& app, RelayCheckArgs& relayCheck) {
    // relay itself does nothing: it must be followed by exactly one subcommand, and check is the
    // only one.
    CLI::App* relay =
        app.add_subcommand("relay", "the relays of other subnets ([RELAY], reached over SSH)");
    relay->require_subcommand(1);
    CLI::App* command = relay->add_subcommand(
        "check", "run nudgerctl --version on a relay: its version and the round trip");
    command->add_option("DEST", relayCheck.destination, "user@host[:port]; default: every relay")
        ->type_name("");
    // The check subcommand, not relay, is returned as this command's parser, so the command counts
    // as parsed only once check was.
    return command;
}

// A parse error on standard error, naming the help to read; the exit status.
int ReportParseError(Console& console, const CLI::App& app, const CLI::ParseError& error, int argc,
                     char** argv) {
    // When no command parsed but a plain word was given, that word is named as an unknown command
    // instead of CLI11's own message.
    if (app.get_subcommands().empty()) {
        if (const std::string word = FirstWord(argc, argv); !word.empty()) {
            console.Error("unknown command '" + word + "' (see nudgerctl --help)");
            return kExitUsage;
        }
    }
    // Otherwise the help to read is that of the commands the parse reached, such as 'nudgerctl
    // wake --help'.
    std::string command = "nudgerctl";
    for (const CLI::App* sub : app.get_subcommands())
        command += " " + sub->get_name();
    console.Error(std::string(error.what()) + " (see " + command + " --help)");
    return kExitUsage;
}

// One command of the line: its name, its options, how it runs, whether it may probe over ICMP
// and, for a command that takes hosts, where they go.
struct Command {
    // The name matched against argv words and stored in ParsedLine::command.
    std::string_view name;
    // Adds the command's options to app, bound to its part of line, and returns its parser.
    CLI::App* (*describe)(CLI::App& app, ParsedLine& line);
    int (*run)(Context& context, const ParsedLine& line);
    // The default, a lambda without captures, says no: such a command gives up the privilege
    // before it runs.
    bool (*mayProbe)(const ParsedLine& line) = [](const ParsedLine&) { return false; };
    // Where plain host words go; null marks a command that ReadPlainLine will not read by its fast
    // path.
    std::vector<std::string>* (*hosts)(ParsedLine& line) = nullptr;
};

// In the order of the help. Only check, collect and the --wait of wake, shutdown and suspend
// may probe; they give up CAP_NET_RAW once their sockets are open, every other command at once.
const Command kCommands[] = {
    {"list", [](CLI::App& app, ParsedLine& line) { return AddList(app, line.list); },
     [](Context& context, const ParsedLine& line) { return RunList(context, line.list); }},
    {"wake", [](CLI::App& app, ParsedLine& line) { return AddWake(app, line.wake); },
     [](Context& context, const ParsedLine& line) { return RunWake(context, line.wake); },
     [](const ParsedLine& line) { return line.wake.waitSeconds.has_value(); },
     [](ParsedLine& line) { return &line.wake.hosts; }},
    {"check", [](CLI::App& app, ParsedLine& line) { return AddCheck(app, line.check); },
     [](Context& context, const ParsedLine& line) { return RunCheck(context, line.check); },
     [](const ParsedLine&) { return true; }, [](ParsedLine& line) { return &line.check.hosts; }},
    {"collect", [](CLI::App& app, ParsedLine& line) { return AddCollect(app, line.collect); },
     [](Context& context, const ParsedLine& line) { return RunCollect(context, line.collect); },
     [](const ParsedLine&) { return true; }},
    {"import", [](CLI::App& app, ParsedLine&) { return AddImport(app); },
     [](Context& context, const ParsedLine&) { return RunImport(context); }},
    {"export", [](CLI::App& app, ParsedLine& line) { return AddExport(app, line.exportArgs); },
     [](Context& context, const ParsedLine& line) { return RunExport(context, line.exportArgs); },
     [](const ParsedLine&) { return false; },
     [](ParsedLine& line) { return &line.exportArgs.hosts; }},
    {"resolve", [](CLI::App& app, ParsedLine& line) { return AddResolve(app, line.resolve); },
     [](Context& context, const ParsedLine& line) { return RunResolve(context, line.resolve); }},
    {"shutdown", [](CLI::App& app, ParsedLine& line) { return AddShutdown(app, line.shutdown); },
     [](Context& context, const ParsedLine& line) { return RunShutdown(context, line.shutdown); },
     [](const ParsedLine& line) { return line.shutdown.waitSeconds.has_value(); },
     [](ParsedLine& line) { return &line.shutdown.hosts; }},
    {"suspend", [](CLI::App& app, ParsedLine& line) { return AddSuspend(app, line.suspend); },
     [](Context& context, const ParsedLine& line) { return RunSuspend(context, line.suspend); },
     [](const ParsedLine& line) { return line.suspend.waitSeconds.has_value(); },
     [](ParsedLine& line) { return &line.suspend.hosts; }},
    {"relay", [](CLI::App& app, ParsedLine& line) { return AddRelayCheck(app, line.relayCheck); },
     [](Context& context, const ParsedLine& line) {
         return RunRelayCheck(context, line.relayCheck);
     }},
};
// Sizes the parser arrays of Describe and NameParsedCommand, one slot per table row.
constexpr std::size_t kCommandCount = std::size(kCommands);

// A linear search of the table; null for an unknown or empty name.
const Command* FindCommand(std::string_view name) {
    for (const Command& command : kCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}

constexpr const char* kProgramHelp =
    "nudgerctl: Nudger's Wake-on-LAN host list from the command line.\n"
    "Works on the window's settings file (the file of the nudger installed beside it),\n"
    "or on the one given with --settings. Exit status: 0 success, 1 a host did not\n"
    "wake, answer or resolve (or a change was refused), 2 bad usage.";

// The program's options and those of the command named only (of every command when only is
// empty), bound to line; parsers[i] is the parser of kCommands[i], or null. Building a
// command's options costs more than a wake itself: only the one named, where it can.
void Describe(CLI::App& app, ParsedLine& line, std::string_view only,
              CLI::App* (&parsers)[kCommandCount]) {
    DescribeProgram(app, line);
    // A command outside only gets a null parser, and NameParsedCommand skips null parsers.
    for (std::size_t i = 0; i < kCommandCount; ++i)
        parsers[i] =
            only.empty() || only == kCommands[i].name ? kCommands[i].describe(app, line) : nullptr;
}

// The command the parse found; false when none.
bool NameParsedCommand(ParsedLine& line, CLI::App* const (&parsers)[kCommandCount]) {
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        // The first parsed parser in table order wins; with require_subcommand(1) there is at most
        // one.
        if (parsers[i] && parsers[i]->parsed()) {
            line.command = kCommands[i].name;
            return true;
        }
    }
    return false;
}

int RunLine(Console& console, const ParsedLine& line) {
    const Command* command = FindCommand(line.command);
    // Null only when line.command names no row, which neither ReadPlainLine nor NameParsedCommand
    // produces, as both copy names from the table.
    if (!command)
        return kExitUsage;
    // Quiet is set before the command prints anything.
    console.SetQuiet(line.quiet);
    // A command that cannot probe gives up the raw-socket privilege here, before any of its code
    // runs; a probing one keeps it until its sockets are open.
    if (!command->mayProbe(line) && !DropPrivilege(console))
        return kExitFailed;
    Context context{console, line.settingsOption};
    return command->run(context, line);
}

// Parses the line with every command and runs it; help, the version and errors are printed
// here.
int ParseWholeLineAndRun(Console& console, int argc, char** argv) {
    ParsedLine line;
    CLI::App app{kProgramHelp, "nudgerctl"};
    // Every command is described, so help lists all of them and an error can name any.
    CLI::App* parsers[kCommandCount] = {};
    Describe(app, line, {}, parsers);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help of the command that was asked about, on standard output.
        std::fputs(app.help().c_str(), stdout);
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return kExitOk;
    } catch (const CLI::CallForVersion&) {
        std::fputs((app.version() + "\n").c_str(), stdout);
        return kExitOk;
    } catch (const CLI::ParseError& error) {
        // Includes the ValidationError thrown by wake's final callback.
        return ReportParseError(console, app, error, argc, argv);
    }
    // A parse that succeeded without naming a command ends with the usage status.
    if (!NameParsedCommand(line, parsers))
        return kExitUsage;
    return RunLine(console, line);
}

}  // namespace

// A fast path without CLI11 for lines of the form [--settings FILE] [quiet flag] COMMAND HOST...,
// where the command takes hosts; anything it does not fully understand gives none, and the caller
// falls back to a fuller parse that reports the error.
std::optional<ParsedLine> ReadPlainLine(int argc, char** argv) {
    ParsedLine line;
    bool settingsGiven = false;
    std::vector<std::string>* hosts = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // --settings is read only once and only with a word after it; a second one, or one at the
        // end of the line, falls to the option branch below and gives none.
        if (word == kSettingsOption && !settingsGiven && i + 1 < argc) {
            const std::string_view file = argv[++i];
            // An empty or dash-led file name is left for CLI11 to judge.
            if (file.empty() || file.starts_with('-'))
                return std::nullopt;
            line.settingsOption = file;
            settingsGiven = true;
        } else if ((word == kQuietFlag || word == kQuietLongFlag) && !line.quiet) {
            line.quiet = true;
        } else if (word.empty() || word.starts_with('-')) {
            return std::nullopt;  // any other option, or one given twice
        } else if (const Command* command = FindCommand(word)) {
            // list, collect, import, resolve and relay have no hosts pointer, so they always go to
            // CLI11; a host named like a command, as in 'wake list', is read as a second command.
            if (!line.command.empty() || !command->hosts)
                return std::nullopt;  // a command without hosts, or a second command name
            line.command = command->name;
            hosts = command->hosts(line);
        } else if (hosts) {
            hosts->emplace_back(word);
        } else {
            return std::nullopt;  // an unknown command
        }
    }
    // No command or no host gives none: 'check' alone, valid for CLI11, still takes the full
    // parse.
    if (!hosts || hosts->empty())
        return std::nullopt;
    return line;
}

std::optional<ParsedLine> ParseOneCommand(int argc, char** argv) {
    // The first plain word must be a command, else the whole-line parse gives the unknown-command
    // message.
    const std::string word = FirstWord(argc, argv);
    if (!FindCommand(word))
        return std::nullopt;
    ParsedLine line;
    CLI::App app{kProgramHelp, "nudgerctl"};
    CLI::App* parsers[kCommandCount] = {};
    // Only the named command's options are built, which is the cost this path saves.
    Describe(app, line, word, parsers);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Error&) {
        return std::nullopt;
    }
    if (!NameParsedCommand(line, parsers))
        return std::nullopt;
    return line;
}

int RunCommandLine(int argc, char** argv) {
    Console console;
    // Before any parse, the process keeps only the raw ICMP privilege; RunLine drops even that for
    // commands that cannot probe.
    if (!KeepOnlyRawIcmpPrivilege(console))
        return kExitFailed;
    // Cheapest first: the plain host line, then one command's parser, then every command's.
    if (const std::optional<ParsedLine> line = ReadPlainLine(argc, argv))
        return RunLine(console, *line);
    if (const std::optional<ParsedLine> line = ParseOneCommand(argc, argv))
        return RunLine(console, *line);
    return ParseWholeLineAndRun(console, argc, argv);
}

}  // namespace cli
