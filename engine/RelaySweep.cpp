/*
 * Runs a collect sweep on a relay over ssh and reads its JSON lines back. SweepRoute decides
 * whether one relay covers the range, and RelaySweepWords builds the remote command. RunRelaySweep
 * passes each line through ReadRelaySweepLine to the caller's sink as it arrives. Any unreadable
 * line, or one naming an address outside the range, becomes the failure. Otherwise the end line, a
 * stop, or how ssh ended decides the result.
 */
#include "engine/RelaySweep.h"

#include <chrono>
#include <limits>

#include "core/OutsideText.h"
#include "core/base/Address.h"

namespace engine {
namespace {

// An address of the range, written as NET_FormatIPv4 writes it: the relay's sweep reports
// nothing else, and a looser reading would let a broken line name any address.
std::optional<std::uint32_t> RangeAddress(const JsonFields& fields,
                                          const RelaySweepRequest& request) {
    const std::string text = fields.Text("address");
    const std::uint32_t address = NET_ParseIPv4(text);
    if (address < request.start || address > request.end || NET_FormatIPv4(address) != text)
        return std::nullopt;
    return address;
}

std::optional<int> Count(const JsonFields& fields) {
    const std::optional<long long> found = fields.Number("found");
    // A negative count, or one that does not fit an int, makes the line unreadable instead of
    // wrapping.
    if (!found || *found < 0 || *found > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*found);
}

std::optional<tHostInfo> RangeHost(const JsonFields& fields, const RelaySweepRequest& request) {
    const std::optional<std::uint32_t> address = RangeAddress(fields, request);
    if (!address)
        return std::nullopt;
    MacBytes mac{};
    std::string macText = fields.Text("mac");
    if (!macText.empty()) {
        // A MAC that does not parse rejects the whole host. One that parses is rewritten by
        // NET_FormatMac so every listed MAC has one form, and an empty one stays empty.
        if (NET_ParseMacText(macText, mac) != 0)
            return std::nullopt;
        macText = NET_FormatMac(mac);
    }
    // The sweep's netmask, as a local sweep gives its hosts; the relay's is not needed.
    return MakeHostInfo(RepairOutsideText(fields.Text("name")), "", NET_FormatIPv4(*address),
                        NET_FormatIPv4(request.netmask), macText, 1);
}

// The relay is silent while it probes one address; while it looks up found hosts' names it
// says it is busy every few seconds.
constexpr std::chrono::seconds kRelayQuiet{30};

}  // namespace

const RelayRoute* SweepRoute(const RelayTable& relays, std::uint32_t start, std::uint32_t end) {
    // Only the two ends are looked up, and they must map to the same route pointer; an end with no
    // route, or one in another route, gives none.
    const RelayRoute* first = relays.For(start);
    if (first == nullptr || relays.For(end) != first)
        return nullptr;
    return first;
}

std::vector<std::string> RelaySweepWords(const RelaySweepRequest& request) {
    std::vector<std::string> words{"nudgerctl",
                                   "collect",
                                   NET_FormatIPv4(request.start),
                                   NET_FormatIPv4(request.end),
                                   "--netmask",
                                   NET_FormatIPv4(request.netmask),
                                   "--timeout",
                                   std::to_string(request.timeoutMs),
                                   "--format",
                                   "json"};
    // --parallel is added only when the request sets it.
    if (request.parallel)
        words.insert(words.end(), {"--parallel", std::to_string(*request.parallel)});
    return words;
}

std::optional<RelaySweepLine> ReadRelaySweepLine(std::string_view line,
                                                 const RelaySweepRequest& request) {
    const std::optional<JsonFields> fields = ParseFlatJson(line);
    if (!fields)
        return std::nullopt;
    const std::string type = fields->Text("type");
    // Each type needs its own fields, and a missing or out-of-range one, or an unknown type, makes
    // the line unreadable.
    if (type == "progress") {
        const std::optional<std::uint32_t> address = RangeAddress(*fields, request);
        const std::optional<int> found = Count(*fields);
        if (!address || !found)
            return std::nullopt;
        return RelaySweepProgress{*address, *found};
    }
    if (type == "host") {
        std::optional<tHostInfo> host = RangeHost(*fields, request);
        if (!host)
            return std::nullopt;
        return RelaySweepHost{*host};
    }
    if (type == "listed") {
        const std::optional<std::uint32_t> address = RangeAddress(*fields, request);
        if (!address)
            return std::nullopt;
        return RelaySweepListed{*address};
    }
    if (type == "busy") {
        const std::optional<int> found = Count(*fields);
        if (!found)
            return std::nullopt;
        return RelaySweepBusy{*found};
    }
    if (type == "end") {
        const std::optional<CollectEnd> end = ParseCollectEnd(fields->Text("result"));
        const std::optional<int> found = Count(*fields);
        if (!end || !found)
            return std::nullopt;
        return RelaySweepEnd{*end, *found};
    }
    return std::nullopt;
}

RelaySweepResult RunRelaySweep(const RelaySweepRequest& request, const RelaySweepSink& onLine,
                               const std::function<bool()>& stopRequested) {
    RelaySweepResult result;
    std::string garbage;
    bool sinkStopped = false;
    const auto readLine = [&](std::string_view text) {
        const std::optional<RelaySweepLine> line = ReadRelaySweepLine(text, request);
        if (!line) {
            // A bad line is kept (the last one if more come) and false is returned to the capture;
            // it is reported before any other outcome.
            garbage = std::string(text);
            return false;
        }
        if (const auto* end = std::get_if<RelaySweepEnd>(&*line))
            result.end = *end;
        if (onLine && !onLine(*line)) {
            sinkStopped = true;
            return false;
        }
        return true;
    };
    RelayTimes times = request.times;
    times.deadline = std::chrono::hours(24);  // a sweep's length is its range's
    // The quiet limit is how long the relay may stay silent. With a connect timeout of 5 s and
    // timeoutMs 1000 it is 5 + 30 + 1 = 36 s.
    const std::chrono::milliseconds quiet = std::chrono::seconds(times.connectTimeoutSeconds) +
                                            kRelayQuiet +
                                            std::chrono::milliseconds(request.timeoutMs);
    const CapturedRun run =
        RunOnRelay(request.relay, times, RelaySweepWords(request), readLine, stopRequested, quiet);

    if (!garbage.empty()) {
        result.failure = RelayFailure(
            request.relay, "unexpected answer from the relay: " + garbage.substr(0, 200));
        return result;
    }
    // A sink stop always counts, but a stopRequested stop counts only when no end line came.
    result.stopped = sinkStopped || (run.stopped && !result.end);
    if (result.stopped || result.end)
        return result;
    // ssh ended cleanly without any end line, so the relay side gave nothing usable.
    if (run.exitCode == 0 && !run.timedOut) {
        result.failure = RelayFailure(request.relay, "no answer from nudgerctl on the relay");
        return result;
    }
    RelayTimes said = times;
    // The quiet limit, not the 24-hour deadline, is what a timeout here means, so that is the time
    // the line names: 36 s in the example above.
    said.deadline = std::chrono::duration_cast<std::chrono::milliseconds>(quiet);
    result.failure = RelayFailure(request.relay, RelayFailureLine(run, said));
    return result;
}

}  // namespace engine
