#include "net/Command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "net/PingCommand.h"
#include "net/RemoteShutdown.h"
#include "tests/net/LanFixture.h"
#include "tests/support/StandIn.h"

using Args = std::vector<std::string>;

// Started programs: exact argument vectors, a clean start, exit codes.
class CommandTest : public ::testing::Test {
  protected:
    StandInPrograms standIns_{{"ping", "net", "tool"}};
};

TEST_F(CommandTest, ArgumentsArriveOneByOneWithoutShellOrInheritedDescriptors) {
    // A descriptor this process leaves open across exec must not reach the program.
    const int leaked = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC on purpose
    ASSERT_GE(leaked, 3);
    const Args arguments{"a b", "-x", "$(touch /tmp/nudger-pwned)", "*", "", "semi;colon", "\"q\""};
    EXPECT_EQ(CMD_Execute({"tool", arguments}), 0);
    ::close(leaked);

    const auto calls = standIns_.Calls();
    ASSERT_EQ(calls.size(), 1u);
    Args expected{"tool"};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(calls[0].argv, expected);
    EXPECT_EQ(calls[0].openDescriptors, (std::vector<int>{0, 1, 2}));
    for (const auto& stream : calls[0].standardStreams)
        EXPECT_EQ(stream, "/dev/null");
    EXPECT_TRUE(calls[0].sessionLeader);
    EXPECT_FALSE(calls[0].hasTerminal);
}

TEST_F(CommandTest, ExitCodeIsTheResultAndMinusOneWhenItCannotStart) {
    for (const int code : {0, 1, 2, 3, 255}) {
        standIns_.SetExitCode(code);
        EXPECT_EQ(CMD_Execute({"tool", {}}), code);
    }
    EXPECT_EQ(CMD_Execute({"nudger-no-such-program", {"x"}}), -1);
    EXPECT_EQ(CMD_Execute({"/dev/null", {}}), -1);  // not executable
    EXPECT_EQ(CMD_Execute({"", {}}), -1);
    // A NUL would cut the argument short: refused, nothing runs.
    EXPECT_EQ(CMD_Execute({"tool", {std::string("10.0.0.1\0-f", 11)}}), -1);
    EXPECT_EQ(standIns_.Calls().size(), 5u);
}

TEST(PingCommand, TimeoutSecondsWithDotAndThreeDecimals) {
    const std::pair<int, const char*> cases[] = {
        {300, "0.300"},  {1, "0.001"},      {0, "0.001"},
        {-5, "0.001"},   {999, "0.999"},    {1000, "1.000"},
        {1500, "1.500"}, {60000, "60.000"}, {2147483647, "2147483.647"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(CMD_TimeoutSeconds(ms), text) << ms;
}

TEST_F(CommandTest, PingRunsOneRequestWithTheHostAfterDoubleDash) {
    EXPECT_EQ(CMD_Ping("192.168.1.10", 300), 0);
    EXPECT_EQ(CMD_Ping("-c 5 -i 0.01 example", 0), 0);
    const auto calls = standIns_.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].argv, (Args{"ping", "-n", "-c", "1", "-W", "0.300", "--", "192.168.1.10"}));
    EXPECT_EQ(calls[1].argv,
              (Args{"ping", "-n", "-c", "1", "-W", "0.001", "--", "-c 5 -i 0.01 example"}));

    for (const auto& [code, result] : {std::pair{0, 0}, {1, -1}, {2, -1}}) {
        standIns_.SetExitCode(code);
        EXPECT_EQ(CMD_Ping("192.168.1.10", 300), result) << code;
    }
}

// ping gets the address an ICMP probe sends to: the dotted form of any text the address
// parser accepts, every other text unchanged.
TEST(PingCommand, HostThatParsesAsAnAddressGoesInItsDottedForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.2 x", "10.0.0.2"},
        {"10.0.0.2\tjunk", "10.0.0.2"},
        {"010.0.0.1", "8.0.0.1"},
        {"0x0a.0.0.2", "10.0.0.2"},
        {"10.2", "10.0.0.2"},
        {"167772162", "10.0.0.2"},
        {"192.168.1.10", "192.168.1.10"},
        {"beta", "beta"},
        {"10.0.0.256", "10.0.0.256"},
        {"x 10.0.0.2", "x 10.0.0.2"},
        {"255.255.255.255", "255.255.255.255"},
    };
    for (const auto& [host, target] : cases) {
        const Command command = CMD_PingCommand(host, 300);
        ASSERT_FALSE(command.arguments.empty()) << host;
        EXPECT_EQ(command.arguments.back(), target) << host;
    }
}

TEST(PingCommandMissing, NoPingProgramMeansNotAlive) {
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    ::setenv("PATH", "/nonexistent-nudger-dir", 1);
    const int result = CMD_Ping("192.168.1.10", 300);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, -1);
}

TEST_F(CommandTest, RemoteShutdownCommandLine) {
    EXPECT_EQ(CMD_RemoteShutdownCommand("192.168.1.10"),
              (Command{"net", {"rpc", "shutdown", "-I", "192.168.1.10", "-t", "0"}}));
    // The address goes in canonical form (010 is octal, as everywhere in the program).
    EXPECT_EQ(CMD_RemoteShutdownCommand("192.168.001.010")->arguments[3], "192.168.1.8");
    // inet_addr stops at white space; what follows never reaches net.
    EXPECT_EQ(CMD_RemoteShutdownCommand("10.1.1.10 -f")->arguments,
              (Args{"rpc", "shutdown", "-I", "10.1.1.10", "-t", "0"}));
    // net would take these for options or as "invalid" and then turn to this machine.
    for (const char* refused :
         {"", "-U admin%secret", "--help", "pc01", "255.255.255.255", "0.0.0.0"}) {
        EXPECT_FALSE(CMD_RemoteShutdownCommand(refused)) << refused;
        EXPECT_EQ(CMD_RemoteShutdown(refused), -1) << refused;
    }
    EXPECT_TRUE(standIns_.Calls().empty());
}

TEST_F(CommandTest, RemoteShutdownRunsNetWithoutTerminalOrInput) {
    EXPECT_EQ(CMD_RemoteShutdown("10.1.1.10"), 0);
    standIns_.SetExitCode(1);
    EXPECT_EQ(CMD_RemoteShutdown("10.1.1.10"), -1);
    const auto calls = standIns_.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].argv, (Args{"net", "rpc", "shutdown", "-I", "10.1.1.10", "-t", "0"}));
    EXPECT_FALSE(calls[0].hasTerminal);
    EXPECT_EQ(calls[0].standardStreams[0], "/dev/null");
}

// Commands from several threads at once share nothing: each gets its own exit code.
TEST_F(CommandTest, ThreadsRunCommandsAtOnce) {
    standIns_.SetDelayMs(50);
    std::vector<std::vector<int>> results(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 4; ++i) {
                results[t].push_back(CMD_Execute({"tool", {std::to_string(t), std::to_string(i)}}));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const auto& r : results)
        EXPECT_EQ(r, (std::vector<int>{0, 0, 0, 0}));
    const auto calls = standIns_.Calls();
    EXPECT_EQ(calls.size(), 12u);
    for (const auto& call : calls)
        EXPECT_EQ(call.openDescriptors, (std::vector<int>{0, 1, 2}));
}

using CommandLan = LanTest;

// The real iputils ping in the client namespace.
TEST_F(CommandLan, PingForReal) {
    Lan().RunInClient([&] {
        EXPECT_EQ(CMD_Ping(Lan().Alpha().address, 2000), 0);
        EXPECT_EQ(CMD_Ping("beta", 2000), 0);  // the client's hosts file
        EXPECT_EQ(CMD_Ping(Lan().Mute().address, 300), -1);
        EXPECT_EQ(CMD_Ping(TestLan::kAbsentAddress, 300), -1);
        EXPECT_EQ(CMD_Ping("-c", 300), -1);  // a host named "-c": unknown, not an option
        // A timeout of 0 from the settings must not make ping wait for ever.
        EXPECT_EQ(CMD_Ping(TestLan::kAbsentAddress, 0), -1);
    });
}

// The real net: nothing serves SMB on alpha, so the request fails, and it fails without
// waiting for anyone to type a password.
TEST_F(CommandLan, RemoteShutdownForRealFailsWithoutPrompting) {
    if (CMD_Execute({"net", {"help"}}) < 0)
        GTEST_SKIP() << "Samba's net is not installed";
    Lan().RunInClient([&] { EXPECT_EQ(CMD_RemoteShutdown(Lan().Alpha().address), -1); });
}
