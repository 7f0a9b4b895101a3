#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/HostInfo.h"
#include "engine/CollectJson.h"
#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/Texts.h"

// The sweep of a range inside a relayed subnet, run on its relay, where ARP and reverse
// names answer: "nudgerctl collect ... --format json" there, each line it writes read back
// as it comes. The window and nudgerctl both sweep a relayed range through here.
namespace engine {

// The route a sweep of the range takes: the relay whose subnet holds both of its ends;
// none for a range swept from here.
const RelayRoute* SweepRoute(const RelayTable& relays, std::uint32_t start, std::uint32_t end);

struct RelaySweepRequest {
    RelayDestination relay;
    RelayTimes times;  // its ConnectTimeout; the sweep sets its own deadline
    std::uint32_t start = 0;
    std::uint32_t end = 0;  // host order, start <= end
    std::uint32_t netmask = 0;
    int timeoutMs = 10;           // each address's, COLLECT_HOST_ICMP_TIME_OUT
    std::optional<int> parallel;  // none: the relay's own PARALLEL_PROBES
};

// "nudgerctl collect START END --netmask N --timeout T --format json [--parallel P]", every
// word formatted here from numbers.
std::vector<std::string> RelaySweepWords(const RelaySweepRequest& request);

// The lines of the relay's sweep.
struct RelaySweepProgress {  // it is about to probe this address
    std::uint32_t address = 0;
    int found = 0;
};
struct RelaySweepHost {  // an answer: active, its name and MAC, the sweep's netmask
    tHostInfo host;
};
struct RelaySweepListed {  // an answer the relay's own list holds
    std::uint32_t address = 0;
};
struct RelaySweepBusy {  // still at work (looking up names): nothing to do but wait on
    int found = 0;
};
struct RelaySweepEnd {
    CollectEnd end = CollectEnd::Done;
    int found = 0;
};
using RelaySweepLine = std::variant<RelaySweepProgress, RelaySweepHost, RelaySweepListed,
                                    RelaySweepBusy, RelaySweepEnd>;

// The line, when it is one a sweep of this range writes: an address inside the range in its
// usual form, a MAC that parses (or none), a known end. None for anything else.
std::optional<RelaySweepLine> ReadRelaySweepLine(std::string_view line,
                                                 const RelaySweepRequest& request);

// Called for each line as it comes; false ends the sweep there (ssh is stopped).
using RelaySweepSink = std::function<bool(const RelaySweepLine& line)>;

struct RelaySweepResult {
    std::optional<RelaySweepEnd> end;  // the relay's end line, when it came
    bool stopped = false;              // ended here: the sink said false or a stop was asked
    Message failure;                   // "Relay <destination>: <why>"; empty when it did not fail
};

// Runs the sweep on the relay until its end line, a stop (stopRequested is asked about
// every 100 ms), or a failure: ssh's or the relay's last line, an answer that is not the
// sweep's, or the relay falling silent.
RelaySweepResult RunRelaySweep(const RelaySweepRequest& request, const RelaySweepSink& onLine,
                               const std::function<bool()>& stopRequested = {});

}  // namespace engine
