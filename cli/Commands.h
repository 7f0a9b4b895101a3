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
};
struct WakeArgs {
    std::vector<std::string> hosts;
    std::string mac, ip, netmask;  // a host that is not in the list
    std::string password;          // SecureOn; empty: each host's own
    bool yes = false;              // answers the other-network question
    std::optional<double> waitSeconds;
};
struct CheckArgs {
    std::vector<std::string> hosts;
    std::optional<int> parallel;  // empty: PARALLEL_PROBES
    std::string format = "text";  // text, or json: one object per host and line
};
struct CollectArgs {
    std::string start, end;
    std::string netmask;           // empty: the class default of the start address
    std::optional<int> timeoutMs;  // empty: COLLECT_HOST_ICMP_TIME_OUT
    std::optional<int> parallel;   // empty: PARALLEL_PROBES
    bool add = false;
    std::string format = "text";  // text, or json: one object per line
    std::string via;              // a relay that runs the sweep; empty: as [RELAY] says
};
struct ExportArgs {
    std::vector<std::string> hosts;
};
struct ResolveArgs {
    std::string target;
    bool address = false, name = false, mac = false;  // only these look-ups, value only
};
struct RelayCheckArgs {
    std::string destination;  // empty: every relay of [RELAY]
};
struct ShutdownArgs {  // shutdown and suspend
    std::vector<std::string> hosts;
    bool yes = false;
    bool dryRun = false;                // print the command lines, run nothing
    std::optional<double> waitSeconds;  // then probe until each host is down or silent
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
