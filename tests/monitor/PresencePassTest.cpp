// The window's status pass over the six kinds of host: each host's flag holds its state,
// and the worker tells what answered, with the ICMP channel and the ping command, many in
// flight and one at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/HostArray.h"
#include "core/HostInfo.h"
#include "core/Options.h"
#include "monitor/PresenceFlag.h"
#include "monitor/StatusWorker.h"
#include "tests/monitor/MonitorTestSupport.h"
#include "tests/support/PresenceLan.h"

using namespace std::chrono_literals;

class PresencePass : public MonitorLanTest,
                     public ::testing::WithParamInterface<std::tuple<int32_t, int32_t>> {
  protected:
    void SetUp() override {
        if (const std::string reason = PresenceLan::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        MonitorLanTest::SetUp();
        presence_ = std::make_unique<PresenceLan>(Lan());
    }

    std::unique_ptr<PresenceLan> presence_;
};

INSTANTIATE_TEST_SUITE_P(Methods, PresencePass,
                         ::testing::Values(std::make_tuple(1, 1), std::make_tuple(1, 64),
                                           std::make_tuple(0, 1), std::make_tuple(0, 64)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) ? "Icmp" : "PingCommand") +
                                    (std::get<1>(param.param) == 1 ? "OneByOne" : "InParallel");
                         });

TEST_P(PresencePass, EachHostGetsItsState) {
    const auto [method, parallel] = GetParam();
    const std::vector<PresenceKind>& kinds = presence_->Kinds();
    InClient([&] {
        HostArray hosts;
        std::vector<HostArray::HostId> ids;
        for (const PresenceKind& kind : kinds)  // every flag starts as the wrong one
            ids.push_back(hosts.Append(
                MakeHostInfo(kind.name, "", kind.address, TestLan::kNetmask, kind.mac, 7)));
        // A host that cannot be probed keeps its flag and is never told about.
        hosts.Append(MakeHostInfo("bcast", "", "10.1.1.255", TestLan::kNetmask, "", 7));

        EventLog log;
        StatusWorker worker(hosts, log.Poster(), nullptr);
        Options options;
        options.NO_EXTERNAL_COMMAND = method;
        options.PARALLEL_PROBES = parallel;
        worker.SetOptions(options);
        std::map<HostArray::HostId, PresenceAnswer> told;
        worker.SetPresenceNote(
            [&](HostArray::HostId id, const PresenceAnswer& answer) { told[id] = answer; });
        worker.Start();
        worker.RequestRefresh();
        ASSERT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(1, 30s));
        worker.Stop();

        const std::vector<tHostInfo> after = hosts.Snapshot();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            SCOPED_TRACE("host " + kinds[i].name);
            EXPECT_EQ(PresenceWord(PresenceFromFlag(after[i].bActive)), kinds[i].state);
            ASSERT_EQ(told.count(ids[i]), 1u);
            EXPECT_TRUE(PresenceByMatches(kinds[i].by, PresenceSourceText(told[ids[i]])))
                << PresenceSourceText(told[ids[i]]);
        }
        EXPECT_EQ(after.back().bActive, 7);
        EXPECT_EQ(told.size(), kinds.size());
    });
}
