#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Console.h"

namespace cli {

// Exit status of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a host did not wake, answer or resolve; a refusal
inline constexpr int kExitUsage = 2;   // bad usage

// What every command gets: the console and the --settings option as given.
struct Context {
    Console& console;
    std::string settingsOption;
};

struct ListArgs {
    std::string format = "text";  // text, clip or json
    friend bool operator==(const ListArgs&, const ListArgs&) = default;
};
struct WakeArgs {
    std::vector<std::string> hosts;
    std::string mac, ip, netmask;  // a host that is not in the list
    std::string password;          // SecureOn; empty: each host's own
    bool yes = false;              // answers the other-network question
    std::optional<double> waitSeconds;
    friend bool operator==(const WakeArgs&, const WakeArgs&) = default;
};
struct CheckArgs {
    std::vector<std::string> hosts;
    std::optional<int> parallel;  // empty: PARALLEL_PROBES
    std::string format = "text";  // text, or json: one object per host and line
    friend bool operator==(const CheckArgs&, const CheckArgs&) = default;
};
struct CollectArgs {
    std::string start, end;
    std::string netmask;           // empty: the class default of the start address
    std::optional<int> timeoutMs;  // empty: COLLECT_HOST_ICMP_TIME_OUT
    std::optional<int> parallel;   // empty: PARALLEL_PROBES
    bool add = false;
    std::string format = "text";  // text, or json: one object per line
    std::string via;              // a relay that runs the sweep; empty: as [RELAY] says
    friend bool operator==(const CollectArgs&, const CollectArgs&) = default;
};
struct ExportArgs {
    std::vector<std::string> hosts;
    friend bool operator==(const ExportArgs&, const ExportArgs&) = default;
};
struct ResolveArgs {
    std::string target;
    bool address = false, name = false, mac = false;  // only these look-ups, value only
    friend bool operator==(const ResolveArgs&, const ResolveArgs&) = default;
};
struct RelayCheckArgs {
    std::string destination;  // empty: every relay of [RELAY]
    friend bool operator==(const RelayCheckArgs&, const RelayCheckArgs&) = default;
};
struct ShutdownArgs {  // shutdown and suspend
    std::vector<std::string> hosts;
    bool yes = false;
    bool dryRun = false;                // print the command lines, run nothing
    std::optional<double> waitSeconds;  // then probe until each host is down or silent
    friend bool operator==(const ShutdownArgs&, const ShutdownArgs&) = default;
};

int RunList(Context& context, const ListArgs& args);
int RunWake(Context& context, const WakeArgs& args);
int RunCheck(Context& context, const CheckArgs& args);
int RunCollect(Context& context, const CollectArgs& args);
int RunImport(Context& context);
int RunExport(Context& context, const ExportArgs& args);
int RunResolve(Context& context, const ResolveArgs& args);
int RunShutdown(Context& context, const ShutdownArgs& args);
int RunSuspend(Context& context, const ShutdownArgs& args);
int RunRelayCheck(Context& context, const RelayCheckArgs& args);

// Parses the command line, runs the command and gives the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace cli
