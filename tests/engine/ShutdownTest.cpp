// The remote shutdown through the engine, with a stand-in for Samba's net.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Shutdown.h"
#include "tests/support/StandIn.h"

namespace {

class EngineShutdown : public ::testing::Test {
  protected:
    // The -I address of each start of net, in order.
    std::vector<std::string> Addresses() const { return OptionValues(standIns.Calls(), "-I"); }

    StandInPrograms standIns{{"net"}};
};

struct Reported {
    std::size_t index;
    bool requested;
    int message;
    bool operator==(const Reported&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reported& r) {
    return out << "{host " << r.index << ", requested " << r.requested << ", message " << r.message
               << "}";
}

TEST_F(EngineShutdown, AsksOnceThenEachHostInTurnAndAFailureDoesNotStopTheRest) {
    const std::vector<tHostInfo> hosts = {
        MakeHostInfo("w1", "", "127.0.0.1", "", ""),
        MakeHostInfo("noip", "", "", "", ""),
        MakeHostInfo("w3", "", "127.0.0.3", "", ""),
    };
    struct Case {
        const char* name;
        bool answer;
        int exitCode;
        bool result;
        std::vector<Reported> reported;
        std::vector<std::string> addresses;
    };
    const Case cases[] = {
        {"No runs nothing", false, 0, false, {}, {}},
        {"accepted",
         true,
         0,
         true,
         {{0, true, 0}, {1, false, engine::IDS_HOST_ADDRESS_EMPTY}, {2, true, 0}},
         {"127.0.0.1", "127.0.0.3"}},
        {"refused by the command",
         true,
         1,
         true,
         {{0, false, engine::IDS_SHUTDOWN_FAILED},
          {1, false, engine::IDS_HOST_ADDRESS_EMPTY},
          {2, false, engine::IDS_SHUTDOWN_FAILED}},
         {"127.0.0.1", "127.0.0.3"}},
    };
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIns.SetExitCode(c.exitCode);
        int questions = 0;
        std::vector<Reported> reported;
        const bool result = engine::ShutdownHosts(
            hosts,
            [&] {
                ++questions;
                EXPECT_TRUE(reported.empty()) << "asked after a host was shut down";
                return c.answer;
            },
            [&](std::size_t i, const engine::ShutdownResult& r) {
                reported.push_back({i, r.requested, r.message.id});
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(reported, c.reported);
        const std::vector<std::string> all = Addresses();
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            c.addresses);
        before = all.size();
    }
}

TEST_F(EngineShutdown, AnAddressNetWouldMistakeForAnotherMachineIsNeverRun) {
    // net takes a value of -I that is no address as "invalid" and shuts this machine down.
    for (const char* address : {"-t", "win1", "10.1.1.256"}) {
        SCOPED_TRACE(address);
        const engine::ShutdownResult result = engine::ShutdownHost(address);
        EXPECT_FALSE(result.requested);
        EXPECT_EQ(result.message.id, engine::IDS_SHUTDOWN_FAILED);
    }
    EXPECT_TRUE(standIns.Calls().empty());
}

}  // namespace
