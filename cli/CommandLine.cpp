// The command line: commands, options and their help, parsed with CLI11.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/Privilege.h"
#include "core/base/Address.h"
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

constexpr const char* kHostHelp =
    "hosts by index (as list shows it), host name, IP address or MAC address; a name "
    "selects every host that has it";

// The first word that is neither an option nor the value of --settings: the command.
void AddParallelOption(CLI::App& command, std::optional<int>& parallel) {
    command
        .add_option("--parallel", parallel,
                    "most probes in flight at once (default: PARALLEL_PROBES; 1: one by one)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxParallelProbes));
}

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

}  // namespace

int RunCommandLine(int argc, char** argv) {
    Console console;
    if (!KeepOnlyRawIcmpPrivilege(console))
        return kExitFailed;
    Context context{console, {}};
    bool quiet = false;

    CLI::App app{
        "nudgerctl: Nudger's Wake-on-LAN host list from the command line.\n"
        "Works on the window's settings file (the file of the nudger installed beside it),\n"
        "or on the one given with --settings. Exit status: 0 success, 1 a host did not\n"
        "wake, answer or resolve (or a change was refused), 2 bad usage.",
        "nudgerctl"};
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

    ListArgs list;
    CLI::App* listCommand = app.add_subcommand("list", "show the hosts of the settings file");
    listCommand
        ->add_option("--format", list.format, "text (default), clip or json (one object per line)")
        ->check(CLI::IsMember({"text", "clip", "json"}));

    WakeArgs wake;
    CLI::App* wakeCommand = app.add_subcommand("wake", "send the magic packet to hosts");
    wakeCommand->add_option("HOST", wake.hosts, kHostHelp)->type_name("");
    CLI::Option* mac =
        wakeCommand->add_option("--mac", wake.mac, "MAC address of a host not in the list")
            ->check(kMacAddress);
    CLI::Option* ip =
        wakeCommand->add_option("--ip", wake.ip, "IPv4 address of a host not in the list")
            ->check(kIpv4Address);
    CLI::Option* netmask =
        wakeCommand->add_option("--netmask", wake.netmask, "its netmask (default: class default)")
            ->check(kIpv4Address);
    mac->needs(ip);
    ip->needs(mac);
    netmask->needs(ip);
    wakeCommand->add_flag("-y,--yes", wake.yes, "wake hosts of other networks without asking");
    wakeCommand->footer(
        "Every check (address, MAC, other network) comes before the first packet: a wake that\n"
        "refuses one host sends nothing. Waking never writes the settings file.");
    wakeCommand
        ->add_option("--wait", wake.waitSeconds,
                     "then probe each woken host until it answers, at most SECONDS")
        ->type_name("SECONDS")
        ->check(CLI::PositiveNumber);

    CheckArgs check;
    CLI::App* checkCommand = app.add_subcommand("check", "probe all or the named hosts once");
    checkCommand->add_option("HOST", check.hosts, kHostHelp)->type_name("");
    AddParallelOption(*checkCommand, check.parallel);

    CollectArgs collect;
    CLI::App* collectCommand =
        app.add_subcommand("collect", "sweep an address range for hosts that answer");
    collectCommand->add_option("START", collect.start, "first address")
        ->required()
        ->check(kIpv4Address);
    collectCommand->add_option("END", collect.end, "last address")->required()->check(kIpv4Address);
    collectCommand
        ->add_option("--netmask", collect.netmask,
                     "netmask of the collected hosts (default: class default of START)")
        ->check(kIpv4Address);
    collectCommand
        ->add_option("--timeout", collect.timeoutMs,
                     "reply timeout per address (default: COLLECT_HOST_ICMP_TIME_OUT)")
        ->type_name("MS")
        ->check(CLI::Range(1, 2147483647));
    AddParallelOption(*collectCommand, collect.parallel);
    collectCommand->footer(
        "Each answering address is printed as it is found. Exit status 1 when no address\n"
        "answered, or the sweep was stopped (Ctrl+C, MAX_HOST_NUM).");
    collectCommand->add_flag(
        "--add", collect.add,
        "append the new hosts to the settings file (not listed ones, up to MAX_HOST_NUM)");
    collectCommand
        ->add_option("--format", collect.format,
                     "text (default) or json (progress, hosts and the end, one object per line)")
        ->check(CLI::IsMember({"text", "json"}));
    collectCommand->add_option(
        "--via", collect.via,
        "run the sweep on this relay (user@host[:port]); default: the relay of START's subnet");

    CLI::App* importCommand = app.add_subcommand(
        "import", "append hosts given in the clipboard text form on standard input");
    importCommand->footer(
        "One host per line: name,comment,address,netmask,MAC. Read as the window pastes: the\n"
        "hosts before a malformed line are stored. Nothing is stored when the hosts would pass\n"
        "MAX_HOST_NUM, or while a window that uses the same settings file runs.");

    ExportArgs exportArgs;
    CLI::App* exportCommand =
        app.add_subcommand("export", "print all or the named hosts in the clipboard text form");
    exportCommand->add_option("HOST", exportArgs.hosts, kHostHelp)->type_name("");

    ResolveArgs resolve;
    CLI::App* resolveCommand =
        app.add_subcommand("resolve", "look up the address, host name and MAC address of a host");
    resolveCommand->add_option("NAME|ADDR", resolve.target, "host name or IPv4 address")
        ->type_name("")
        ->required();
    resolveCommand->add_flag("-a,--address", resolve.address, "print the address only");
    resolveCommand->add_flag("-n,--name", resolve.name, "print the host name only");
    resolveCommand->add_flag("-m,--mac", resolve.mac, "print the MAC address only");

    ShutdownArgs shutdown;
    CLI::App* shutdownCommand = app.add_subcommand(
        "shutdown", "ask Windows hosts to shut down (when ENABLE_REMOTE_SHUTDOWN is 1)");
    shutdownCommand->add_option("HOST", shutdown.hosts, kHostHelp)->type_name("")->required();
    shutdownCommand->add_flag("-y,--yes", shutdown.yes, "do not ask");

    RelayCheckArgs relayCheck;
    CLI::App* relayCommand =
        app.add_subcommand("relay", "the relays of other subnets ([RELAY], reached over SSH)");
    relayCommand->require_subcommand(1);
    CLI::App* relayCheckCommand = relayCommand->add_subcommand(
        "check", "run nudgerctl --version on a relay: its version and the round trip");
    relayCheckCommand
        ->add_option("DEST", relayCheck.destination, "user@host[:port]; default: every relay")
        ->type_name("");

    try {
        app.parse(argc, argv);
        if (wakeCommand->parsed() && wake.hosts.empty() && wake.ip.empty())
            throw CLI::ValidationError("wake: name a host, or give --mac and --ip");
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
    console.SetQuiet(quiet);
    // Only these may probe over ICMP; they give up CAP_NET_RAW once their sockets are open.
    const bool mayProbe = checkCommand->parsed() || collectCommand->parsed() ||
                          (wakeCommand->parsed() && wake.waitSeconds);
    if (!mayProbe && !DropPrivilege(console))
        return kExitFailed;

    if (listCommand->parsed())
        return RunList(context, list);
    if (wakeCommand->parsed())
        return RunWake(context, wake);
    if (checkCommand->parsed())
        return RunCheck(context, check);
    if (collectCommand->parsed())
        return RunCollect(context, collect);
    if (importCommand->parsed())
        return RunImport(context);
    if (exportCommand->parsed())
        return RunExport(context, exportArgs);
    if (resolveCommand->parsed())
        return RunResolve(context, resolve);
    if (shutdownCommand->parsed())
        return RunShutdown(context, shutdown);
    if (relayCheckCommand->parsed())
        return RunRelayCheck(context, relayCheck);
    return kExitUsage;
}

}  // namespace cli
