// The remote shutdown through the engine, with a stand-in for Samba's net.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Shutdown.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempDir.h"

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

// The middle host has no address and is reported without net being run. The question comes exactly
// once and before any report. The returned bool follows the answer rather than the outcome: it is
// true even when net fails for every host.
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
        // A nonzero exit code makes every run of net fail in the same way, which turns each
        // addressed host into IDS_SHUTDOWN_FAILED.
        standIns.SetExitCode(c.exitCode);
        int questions = 0;
        std::vector<Reported> reported;
        const bool result = engine::ShutdownHosts(
            hosts,
            [&] {
                ++questions;
                // Any report before the question would mean a host was shut down before the user
                // agreed.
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

// Three kinds of value are tried: one that looks like an option, a name, and an octet over 255.
// Each one is refused before any process starts, which the empty call list proves.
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

// A script for net that says why it failed, first on PATH; PATH comes back afterwards.
class ShutdownReason : public ::testing::Test {
  protected:
    // PATH is saved here and restored in TearDown, so the PATH each case sets does not carry into
    // later tests.
    void SetUp() override { oldPath_ = std::getenv("PATH"); }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }
    // The script is written as net, made executable, and put first on PATH. The system directories
    // stay after it, so the script's commands can still be found.
    void NetSays(const std::string& script) {
        const std::string net = dir_.File("net");
        TempDir::WriteFile(net, "#!/bin/sh\n" + script);
        ASSERT_EQ(::chmod(net.c_str(), 0755), 0);
        ::setenv("PATH", (dir_.Path() + ":/usr/bin:/bin").c_str(), 1);
    }
    TempDir dir_;
    std::string oldPath_;
};

// The message carries net's first line about the failure, and what the user can do.
TEST_F(ShutdownReason, TheFailureSaysWhatNetSaid) {
    // The reason is taken from the first non-blank line of the error output, trimmed of spaces,
    // and the normal output is ignored then. With no error output, the normal output is used. With
    // neither, the exit code is given. When net cannot be started, that is said instead.
    const struct {
        const char* name;
        std::string script;  // empty: no net on PATH
        std::string reason;
    } cases[] = {
        {"error output",
         "echo 'Shutting down machine.'\necho '' >&2\n"
         "echo '  Could not connect to server 127.0.0.1 ' >&2\n"
         "echo 'Connection failed: NT_STATUS_IO_TIMEOUT' >&2\nexit 1\n",
         "Could not connect to server 127.0.0.1"},
        {"output only", "echo 'Shutdown of remote machine failed'\nexit 255\n",
         "Shutdown of remote machine failed"},
        {"silent", "exit 3\n", "net ended with exit code 3"},
        {"not installed", "", "the net command could not be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.script.empty()) {
            ::setenv("PATH", dir_.File("empty").c_str(), 1);
        } else {
            NetSays(c.script);
        }
        const engine::ShutdownResult result = engine::ShutdownHost("127.0.0.1");
        EXPECT_FALSE(result.requested);
        EXPECT_EQ(result.message.id, engine::IDS_SHUTDOWN_FAILED);
        const std::string text = engine::EnglishMessage(result.message);
        // Only the first line is compared. The rest of the message must name the Kerberos remedy
        // in every case.
        EXPECT_EQ(text.substr(0, text.find('\n')), "Remote shutdown failed: " + c.reason);
        EXPECT_NE(text.find("Kerberos"), std::string::npos) << "no remedy: " << text;
    }
}

}  // namespace
