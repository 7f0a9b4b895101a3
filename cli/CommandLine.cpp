// The command line: commands, options and their help, parsed with CLI11.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
        MacBytes mac;
        if (NET_ParseMacText(text, mac) != 0)
            return "'" + text + "' is not a MAC address";
        return {};
    },
    "MAC", "MAC address");

// Never echoes the text: it is a password.
const CLI::Validator kSecureOnPassword(
    [](std::string& text) -> std::string {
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
        if (!plain || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds <= 0)
            return "--wait takes a number of seconds greater than 0";
        return {};
    },
    "SECONDS", "seconds greater than 0");

constexpr const char* kHostHelp =
    "hosts by index (as list shows it), host name, IP address or MAC address; a name "
    "selects every host that has it";

void AddParallelOption(CLI::App& command, std::optional<int>& parallel) {
    command
        .add_option("--parallel", parallel,
                    "most probes in flight at once (default: PARALLEL_PROBES; 1: one by one)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxParallelProbes));
}

// The first word that is neither an option nor the value of --settings: the command.
std::string FirstWord(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--settings") {
            ++i;
            continue;
        }
        if (!word.starts_with("-"))
            return std::string(word);
    }
    return {};
}

// The program's own options and help; the commands are added after.
void DescribeProgram(CLI::App& app, Context& context, bool& quiet) {
    // Wide enough that the longest option with its needs ("--ip TEXT:ADDR Needs: --mac") keeps
    // a gap before its description, which the manual page generator needs to tell them apart.
    app.get_formatter()->column_width(32);
    app.set_version_flag("--version", "nudgerctl " + std::to_string(NUDGER_VERSION_MAJOR) + "." +
                                          std::to_string(NUDGER_VERSION_MINOR) + "." +
                                          std::to_string(NUDGER_VERSION_PATCH) + "." +
                                          std::to_string(NUDGER_VERSION_TWEAK));
    app.add_option("--settings", context.settingsOption, "settings file to use")->type_name("FILE");
    app.add_flag("-q,--quiet", quiet, "print results only, no confirmations");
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
    command->add_option("HOST", wake.hosts, kHostHelp)->type_name("");
    CLI::Option* mac =
        command->add_option("--mac", wake.mac, "MAC address of a host not in the list")
            ->check(kMacAddress);
    CLI::Option* ip = command->add_option("--ip", wake.ip, "IPv4 address of a host not in the list")
                          ->check(kIpv4Address);
    CLI::Option* netmask =
        command->add_option("--netmask", wake.netmask, "its netmask (default: class default)")
            ->check(kIpv4Address);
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
    command->add_option("START", collect.start, "first address")->required()->check(kIpv4Address);
    command->add_option("END", collect.end, "last address")->required()->check(kIpv4Address);
    command
        ->add_option("--netmask", collect.netmask,
                     "netmask of the collected hosts (default: class default of START)")
        ->check(kIpv4Address);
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
    CLI::App* command =
        app.add_subcommand("suspend", "suspend hosts over SSH (hosts with SSH_POWER)");
    AddPowerOptions(*command, suspend);
    return command;
}

// relay check: the one command under relay.
CLI::App* AddRelayCheck(CLI::App& app, RelayCheckArgs& relayCheck) {
    CLI::App* relay =
        app.add_subcommand("relay", "the relays of other subnets ([RELAY], reached over SSH)");
    relay->require_subcommand(1);
    CLI::App* command = relay->add_subcommand(
        "check", "run nudgerctl --version on a relay: its version and the round trip");
    command->add_option("DEST", relayCheck.destination, "user@host[:port]; default: every relay")
        ->type_name("");
    return command;
}

// A parse error on standard error, naming the help to read; the exit status.
int ReportParseError(Console& console, const CLI::App& app, const CLI::ParseError& error, int argc,
                     char** argv) {
    if (app.get_subcommands().empty()) {
        if (const std::string word = FirstWord(argc, argv); !word.empty()) {
            console.Error("unknown command '" + word + "' (see nudgerctl --help)");
            return kExitUsage;
        }
    }
    std::string command = "nudgerctl";
    for (const CLI::App* sub : app.get_subcommands())
        command += " " + sub->get_name();
    console.Error(std::string(error.what()) + " (see " + command + " --help)");
    return kExitUsage;
}

// One command of the line: its parser, how it runs, and whether it may probe over ICMP.
struct Command {
    CLI::App* parser;
    std::function<int()> run;
    std::function<bool()> mayProbe = [] { return false; };
};

// Parses the line and runs its command, with only the command it names (only) or, when
// only is empty, with every command. Nothing (and nothing run) when a parse with only one
// command does not simply succeed: help, the version and every error then come from the
// whole command line, word for word as ever.
std::optional<int> ParseAndRun(Console& console, int argc, char** argv, const std::string& only) {
    Context context{console, {}};
    bool quiet = false;

    CLI::App app{
        "nudgerctl: Nudger's Wake-on-LAN host list from the command line.\n"
        "Works on the window's settings file (the file of the nudger installed beside it),\n"
        "or on the one given with --settings. Exit status: 0 success, 1 a host did not\n"
        "wake, answer or resolve (or a change was refused), 2 bad usage.",
        "nudgerctl"};
    DescribeProgram(app, context, quiet);

    ListArgs list;
    WakeArgs wake;
    CheckArgs check;
    CollectArgs collect;
    ExportArgs exportArgs;
    ResolveArgs resolve;
    ShutdownArgs shutdown;
    ShutdownArgs suspend;
    RelayCheckArgs relayCheck;
    // Building a command's options costs more than a wake itself: only the one named.
    const auto add = [&](const char* name, const std::function<CLI::App*()>& build) {
        return only.empty() || only == name ? build() : nullptr;
    };
    // In the order of the help. Only check, collect and the --wait of wake, shutdown and
    // suspend may probe; they give up CAP_NET_RAW once their sockets are open, every other
    // command at once.
    const Command commands[] = {
        {add("list", [&] { return AddList(app, list); }), [&] { return RunList(context, list); }},
        {add("wake", [&] { return AddWake(app, wake); }), [&] { return RunWake(context, wake); },
         [&] { return wake.waitSeconds.has_value(); }},
        {add("check", [&] { return AddCheck(app, check); }),
         [&] { return RunCheck(context, check); }, [] { return true; }},
        {add("collect", [&] { return AddCollect(app, collect); }),
         [&] { return RunCollect(context, collect); }, [] { return true; }},
        {add("import", [&] { return AddImport(app); }), [&] { return RunImport(context); }},
        {add("export", [&] { return AddExport(app, exportArgs); }),
         [&] { return RunExport(context, exportArgs); }},
        {add("resolve", [&] { return AddResolve(app, resolve); }),
         [&] { return RunResolve(context, resolve); }},
        {add("shutdown", [&] { return AddShutdown(app, shutdown); }),
         [&] { return RunShutdown(context, shutdown); },
         [&] { return shutdown.waitSeconds.has_value(); }},
        {add("suspend", [&] { return AddSuspend(app, suspend); }),
         [&] { return RunSuspend(context, suspend); },
         [&] { return suspend.waitSeconds.has_value(); }},
        {add("relay", [&] { return AddRelayCheck(app, relayCheck); }),
         [&] { return RunRelayCheck(context, relayCheck); }},
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::Error&) {
        if (!only.empty())
            return std::nullopt;
        try {
            throw;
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
            return ReportParseError(console, app, error, argc, argv);
        }
    }
    console.SetQuiet(quiet);
    for (const Command& command : commands) {
        if (!command.parser || !command.parser->parsed())
            continue;
        if (!command.mayProbe() && !DropPrivilege(console))
            return kExitFailed;
        return command.run();
    }
    return kExitUsage;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    Console console;
    if (!KeepOnlyRawIcmpPrivilege(console))
        return kExitFailed;
    if (const std::string word = FirstWord(argc, argv); !word.empty())
        if (const std::optional<int> status = ParseAndRun(console, argc, argv, word))
            return *status;
    return *ParseAndRun(console, argc, argv, {});
}

}  // namespace cli
