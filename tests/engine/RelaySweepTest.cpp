// The sweep run on a relay: which lines of the relay are taken and how, the command line
// that leaves for it, which ranges go to a relay, and how its lines become the sweep
// worker's reports and hosts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/HostArray.h"
#include "core/base/Address.h"
#include "engine/RelaySweep.h"
#include "engine/RelaySweepReports.h"

namespace {

using engine::RelaySweepLine;

engine::RelaySweepRequest Request() {
    engine::RelaySweepRequest request;
    request.relay = {"root@relay", 2222};
    request.start = NET_ParseIPv4("10.30.2.9");
    request.end = NET_ParseIPv4("10.30.2.12");
    request.netmask = NET_ParseIPv4("255.255.255.0");
    request.timeoutMs = 300;
    return request;
}

std::uint32_t Ip(const char* text) {
    return NET_ParseIPv4(text);
}

// What a line was read as, in one text, so that a table can say it.
std::string Described(const std::optional<RelaySweepLine>& line) {
    if (!line)
        return "none";
    if (const auto* p = std::get_if<engine::RelaySweepProgress>(&*line))
        return "progress " + NET_FormatIPv4(p->address) + " " + std::to_string(p->found);
    if (const auto* h = std::get_if<engine::RelaySweepHost>(&*line))
        return "host " + std::string(h->host.szIpAddr) + " " + h->host.szHostName + " " +
               h->host.szMacAddr + " " + h->host.szNetMask + " " + h->host.szComment +
               std::to_string(h->host.bActive);
    if (const auto* l = std::get_if<engine::RelaySweepListed>(&*line))
        return "listed " + NET_FormatIPv4(l->address);
    if (const auto* b = std::get_if<engine::RelaySweepBusy>(&*line))
        return "busy " + std::to_string(b->found);
    const auto& e = std::get<engine::RelaySweepEnd>(*line);
    return "end " + std::string(engine::CollectEndName(e.end)) + " " + std::to_string(e.found);
}

}  // namespace

TEST(RelaySweep, TakesOnlyTheLinesASweepOfTheRangeWrites) {
    struct Case {
        std::string line;
        std::string read;
    };
    const Case cases[] = {
        {R"({"type":"progress","address":"10.30.2.9","done":0,"total":4,"found":0})",
         "progress 10.30.2.9 0"},
        {R"({"type":"host","address":"10.30.2.10","name":"far-one","mac":"02-4e-55-00-02-0a",)"
         R"("netmask":"255.0.0.0"})",
         // The MAC in the list's form; the sweep's own netmask, not the relay's.
         "host 10.30.2.10 far-one 02:4E:55:00:02:0A 255.255.255.0 1"},
        {R"({"type":"host","address":"10.30.2.12","name":"","mac":"","netmask":""})",
         "host 10.30.2.12   255.255.255.0 1"},
        {R"({"type":"listed","address":"10.30.2.11"})", "listed 10.30.2.11"},
        {R"({"type":"end","result":"done","found":2})", "end done 2"},
        // Still at work: a line that keeps the silence limit away.
        {engine::CollectBusyJson(3).substr(0, engine::CollectBusyJson(3).size() - 1), "busy 3"},
        {R"({"type":"busy"})", "none"},
        {R"({"type":"end","result":"icmp-unavailable","found":0})", "end icmp-unavailable 0"},
        // Outside the range, or an address in another form than the sweep writes.
        {R"({"type":"progress","address":"10.30.2.13","done":4,"total":4,"found":0})", "none"},
        {R"({"type":"host","address":"10.30.2.8","name":"x","mac":"","netmask":""})", "none"},
        {R"({"type":"listed","address":"10.30.2.010"})", "none"},
        {R"({"type":"progress","address":"255.255.255.255","found":0})", "none"},
        {R"({"type":"host","address":"10.30.2.10","name":"x","mac":"02:4E:55","netmask":""})",
         "none"},
        {R"({"type":"progress","address":"10.30.2.9","found":-1})", "none"},
        {R"({"type":"progress","address":"10.30.2.9"})", "none"},
        {R"({"type":"end","result":"finished","found":2})", "none"},
        {R"({"type":"hello"})", "none"},
        {R"({"type": 12, garbage)", "none"},
        {"Welcome to the relay!", "none"},
        {"", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Described(engine::ReadRelaySweepLine(c.line, Request())), c.read) << c.line;
}

TEST(RelaySweep, RemoteWordsAndTheRangesARelaySweeps) {
    engine::RelaySweepRequest request = Request();
    EXPECT_EQ(
        engine::RelaySweepWords(request),
        (std::vector<std::string>{"nudgerctl", "collect", "10.30.2.9", "10.30.2.12", "--netmask",
                                  "255.255.255.0", "--timeout", "300", "--format", "json"}));
    request.parallel = 4;
    EXPECT_EQ(engine::RelaySweepWords(request).back(), "4");

    const engine::RelayTable relays =
        engine::ParseRelayLines({"10.30.0.0/16=root@wide", "10.30.2.0/24=root@narrow"});
    const auto via = [&](const char* start, const char* end) -> std::string {
        const engine::RelayRoute* route = engine::SweepRoute(relays, Ip(start), Ip(end));
        return route ? route->destination.target : "here";
    };
    EXPECT_EQ(via("10.30.2.1", "10.30.2.254"), "root@narrow");
    EXPECT_EQ(via("10.30.3.1", "10.30.9.1"), "root@wide");
    // Ends under different relays, or one end reached directly: swept from here.
    EXPECT_EQ(via("10.30.1.1", "10.30.2.5"), "here");
    EXPECT_EQ(via("10.29.255.1", "10.30.0.5"), "here");
}

namespace {

// A sweep worker's side of the reporter: the host array, what it posted, its running flag.
class Reporter : public ::testing::Test {
  protected:
    Reporter() { request.maxHostNum = 100; }

    engine::RelaySweepReporter& Make() {
        reporter.emplace(context);
        return *reporter;
    }
    static RelaySweepLine Host(const char* address, const char* name) {
        return engine::RelaySweepHost{MakeHostInfo(name, "", address, "255.255.255.0", "", 1)};
    }

    CollectRequest request;
    HostArray hosts;
    std::vector<MonitorReport> posted;
    bool running = true;
    CollectSweepContext context{request, hosts,
                                [this](const MonitorReport& report) { posted.push_back(report); },
                                [this] { return running; }};
    std::optional<engine::RelaySweepReporter> reporter;
};

}  // namespace

// The reports a local sweep gives, in its order: the address, then each answer (listed or
// not) counted, and the hosts not listed appended.
TEST_F(Reporter, LinesBecomeTheLocalSweepsReports) {
    hosts.Append(MakeHostInfo("mine", "", "10.30.2.11", "", ""));
    engine::RelaySweepReporter& r = Make();
    EXPECT_TRUE(r.OnLine(engine::RelaySweepProgress{Ip("10.30.2.10"), 0}));
    EXPECT_TRUE(r.OnLine(engine::RelaySweepProgress{Ip("10.30.2.11"), 0}));
    EXPECT_TRUE(r.OnLine(Host("10.30.2.10", "far-one")));
    EXPECT_TRUE(r.OnLine(Host("10.30.2.11", "far-two")));
    EXPECT_TRUE(r.OnLine(engine::RelaySweepListed{Ip("10.30.2.12")}));
    EXPECT_TRUE(r.OnLine(engine::RelaySweepEnd{engine::CollectEnd::Done, 3}));
    r.Finish({engine::RelaySweepEnd{engine::CollectEnd::Done, 3}, false, {}});
    EXPECT_EQ(posted, (std::vector<MonitorReport>{
                          MONITOR_COLLECT_ADDRESS{Ip("10.30.2.10")},
                          MONITOR_COLLECT_ADDRESS{Ip("10.30.2.11")},
                          MONITOR_COLLECT_FOUND{1, Ip("10.30.2.10")},
                          MONITOR_COLLECT_FOUND{2, Ip("10.30.2.11")},
                          MONITOR_COLLECT_FOUND{3, Ip("10.30.2.12")},
                      }));
    EXPECT_EQ(r.Added(), 1);
    const std::vector<tHostInfo> now = hosts.Snapshot();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_STREQ(now[0].szHostName, "mine");
    EXPECT_STREQ(now[1].szHostName, "far-one");
}

// MAX_HOST_NUM stops the sweep without a word; a cleared running flag stops it before the
// next address with the cancellation; a failure is reported with its message.
TEST_F(Reporter, LimitStopAndFailureEndTheSweepAsALocalOneEnds) {
    request.maxHostNum = 1;
    engine::RelaySweepReporter& limited = Make();
    EXPECT_TRUE(limited.OnLine(Host("10.30.2.10", "far-one")));
    EXPECT_FALSE(limited.OnLine(Host("10.30.2.11", "far-two")));
    EXPECT_FALSE(limited.OnLine(engine::RelaySweepProgress{Ip("10.30.2.12"), 2}));
    limited.Finish({std::nullopt, true, {}});
    EXPECT_EQ(hosts.Count(), 1);
    EXPECT_EQ(posted.back(), MonitorReport(MONITOR_COLLECT_FOUND{2, Ip("10.30.2.11")}));

    request.maxHostNum = 100;
    posted.clear();
    engine::RelaySweepReporter& stopped = Make();
    EXPECT_FALSE(stopped.StopAsked());
    running = false;
    EXPECT_FALSE(stopped.OnLine(engine::RelaySweepProgress{Ip("10.30.2.12"), 2}));
    stopped.Finish({std::nullopt, true, {}});
    EXPECT_EQ(posted, std::vector<MonitorReport>{MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED}});

    posted.clear();
    running = true;
    const engine::Message failure =
        engine::RelayFailure({"root@relay", 2222}, "Connection refused");
    Make().Finish({std::nullopt, false, failure});
    MONITOR_COLLECT_DONE failed{COLLECT_RESULT_FAILED};
    failed.messageId = engine::IDS_FMT_RELAY_FAILED;
    failed.messageArgs = {"root@relay:2222", "Connection refused"};
    EXPECT_EQ(posted, std::vector<MonitorReport>{failed});

    posted.clear();
    Make().Finish({engine::RelaySweepEnd{engine::CollectEnd::IcmpUnavailable, 0}, false, {}});
    EXPECT_EQ(posted, std::vector<MonitorReport>{MONITOR_COLLECT_DONE{COLLECT_RESULT_ICMP_FAILED}});
}

// A relay's host name is text from outside: control characters go, broken UTF-8 is
// repaired, before the name can reach the list or the settings file.
TEST(RelaySweep, HostNamesFromTheRelayLoseTheirControlCharacters) {
    const std::string line =
        R"({"type":"host","address":"10.30.2.10","name":"\u001b]0;OWNED\u0007\u001b[31mx\r\n)"
        "fake line: \xE9\u0085\",\"mac\":\"\",\"netmask\":\"\"}";
    EXPECT_EQ(Described(engine::ReadRelaySweepLine(line, Request())),
              "host 10.30.2.10 ]0;OWNED[31mxfake line: \xEF\xBF\xBD  255.255.255.0 1");
}
