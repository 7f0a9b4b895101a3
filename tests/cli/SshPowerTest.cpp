// nudgerctl shutdown and suspend of hosts with SSH_POWER against a real sshd in a namespace,
// whose sessions record what they were asked to run: the configured command and nothing
// else reaches the host, whatever the host's texts hold; each failure is one line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/SshPowerLan.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// SetUp skips the test when SshPowerLan::SkipReason() returns text, and lan_ is built only
// otherwise, so Lan() may be used only inside a test that runs.
class CliSshPower : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string reason = SshPowerLan::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        lan_ = std::make_unique<SshPowerLan>();
    }

    const SshPowerLan& Lan() const { return *lan_; }

    // nudgerctl runs in the client's namespace, and env replaces PATH so that the ssh it finds
    // comes from Lan().SshPath(), or from the given path, such as BadKeySshPath(). The default
    // limit of 40 s is longer than the 20 s command deadline that
    // AHangingCommandIsStoppedAtTheDeadline expects.
    CtlResult Ctl(std::vector<std::string> args, const std::string& path = {},
                  std::chrono::milliseconds limit = std::chrono::seconds(40)) const {
        args.insert(args.begin(), {"--settings", settings_});
        CtlRun run(args, {}, Lan().ClientNs());
        run.wrapper = {"env", "PATH=" + (path.empty() ? Lan().SshPath() : path)};
        run.timeout = limit;
        return RunCtl(run);
    }

    // One host section per entry, in order.
    struct Host {
        // An empty sshPower, shutdown or suspend leaves its key out of the section, so the
        // defaults apply; with shutdown empty, for example, "systemctl poweroff" is run.
        std::string name, comment, address, sshPower, shutdown, suspend;
    };
    // The setting text goes right after the [SETTING] header and must end in its own newline.
    // Every host gets the same MAC, kHostMac.
    void SetHosts(const std::vector<Host>& hosts, const std::string& setting = {}) const {
        std::string file = "[SETTING]\n" + setting;
        int n = 0;
        for (const Host& host : hosts) {
            file += "[HOST_" + std::to_string(n++) + "]\nHOST_NAME=" + host.name +
                    "\nCOMMENT=" + host.comment + "\nIP_ADDR=" + host.address +
                    "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + SshPowerLan::kHostMac + "\n";
            if (!host.sshPower.empty())
                file += "SSH_POWER=" + host.sshPower + "\n";
            if (!host.shutdown.empty())
                file += "SSH_SHUTDOWN_COMMAND=" + host.shutdown + "\n";
            if (!host.suspend.empty())
                file += "SSH_SUSPEND_COMMAND=" + host.suspend + "\n";
        }
        TempDir::WriteFile(settings_, file);
    }

    static std::string At(int port) {
        return "root@" + std::string(SshPowerLan::kHostAddress) + ":" + std::to_string(port);
    }

  private:
    std::unique_ptr<SshPowerLan> lan_;
    TempDir dir_;
    const std::string settings_ = dir_.File("nudger.ini");
};

}  // namespace

TEST_F(CliSshPower, ShutdownAndSuspendRunExactlyTheConfiguredCommands) {
    // "root@:2222" has no host part, so ssh goes to the host's own IP_ADDR. The outer quotes of
    // each configured command are removed: media shuts down with sudo /sbin/poweroff --no-wall and
    // suspends with echo "zzz" && systemctl hibernate.
    SetHosts({
        {"nas", "", SshPowerLan::kHostAddress, "root@:2222", "", ""},
        {"media", "", SshPowerLan::kHostAddress, At(SshPowerLan::kAcceptPort),
         "\"sudo /sbin/poweroff --no-wall\"", "'echo \"zzz\" && systemctl hibernate'"},
    });
    const CtlResult shutdown = Ctl({"shutdown", "--yes", "nas", "media"});
    EXPECT_EQ(shutdown.exitCode, 0) << shutdown.err;
    EXPECT_EQ(shutdown.out, "nas (10.31.0.2): \"systemctl poweroff\" was run over SSH.\n"
                            "media (10.31.0.2): \"sudo /sbin/poweroff --no-wall\" was run over "
                            "SSH.\n");
    EXPECT_EQ(shutdown.err, "");
    const CtlResult suspend = Ctl({"suspend", "--yes", "nas", "media"});
    EXPECT_EQ(suspend.exitCode, 0) << suspend.err;
    // Commands() collects the sessions of both runs in order: the two shutdowns first, then the
    // two suspends.
    EXPECT_EQ(Lan().Commands(),
              (std::vector<std::string>{"systemctl poweroff", "sudo /sbin/poweroff --no-wall",
                                        "systemctl suspend",
                                        "echo \"zzz\" && systemctl hibernate"}));
}

TEST_F(CliSshPower, ShellCharactersInTheHostsTextsChangeNothing) {
    // Each text a shell would act on; only the configured command may reach the host.
    const std::string bad = "x;touch /tmp/nudger-owned`id`$(id)|id&&id'\"";
    // pc and pc2 have shell text in their name, comment or address yet run only "systemctl
    // suspend". pc3's address, pc4's destination and pc5's option-like SSH_POWER must each be
    // refused.
    SetHosts({
        {"pc;reboot", "$(reboot)", SshPowerLan::kHostAddress, "root@:2222", "", ""},
        {"pc2", bad, SshPowerLan::kHostAddress + std::string(" $(id)"), "root@:2222", "", ""},
        {"pc3", "`id`", "10.31.0.2;id", "root@:2222", "", ""},
        {"pc4", "", SshPowerLan::kHostAddress, "root@10.31.0.2;id:2222", "", ""},
        {"pc5", "", SshPowerLan::kHostAddress, "-oProxyCommand=id", "", ""},
    });
    // The first two reach the host at their address, formatted anew.
    const CtlResult run = Ctl({"suspend", "--yes", "0", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lan().Commands(), (std::vector<std::string>{"systemctl suspend",
                                                          "systemctl suspend"}));
    // The others are refused, each in a line, and then nothing runs, not even the good one.
    const CtlResult result = Ctl({"suspend", "--yes", "0", "2", "3", "4"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(Lan().Commands().size(), 2u);
    const std::vector<std::string> errors = Lines(result.err);
    ASSERT_EQ(errors.size(), 3u) << result.err;
    EXPECT_NE(errors[0].find("pc3 (10.31.0.2;id): SSH_POWER \"root@:2222\" is not an SSH "
                             "destination"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("pc4"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("pc5"), std::string::npos) << errors[2];
    // Only this machine's /tmp is checked here; the remote side is covered by Commands() above.
    EXPECT_FALSE(std::filesystem::exists("/tmp/nudger-owned"));
}

TEST_F(CliSshPower, DryRunPrintsTheCommandLinesAndRunsNothing) {
    SetHosts({{"nas", "", SshPowerLan::kHostAddress, "root@:2222", "", "echo 'a b'"},
              {"win", "", "10.31.0.9", "", "", ""}},
             "ENABLE_REMOTE_SHUTDOWN=1\n");
    const CtlResult suspend = Ctl({"suspend", "--dry-run", "nas"});
    EXPECT_EQ(suspend.exitCode, 0) << suspend.err;
    // Inside the single-quoted remote command, each ' of echo 'a b' becomes '\'', so the host's
    // shell receives echo 'a b' unchanged.
    EXPECT_EQ(suspend.out, "ssh -o BatchMode=yes -o ConnectTimeout=5 -p 2222 -- root@10.31.0.2 "
                           "'echo '\\''a b'\\'''\n");
    const CtlResult shutdown = Ctl({"shutdown", "--dry-run", "nas", "win"});
    EXPECT_EQ(shutdown.exitCode, 0) << shutdown.err;
    // win has no SSH_POWER but ENABLE_REMOTE_SHUTDOWN=1, so its shutdown is shown as a net rpc
    // line.
    EXPECT_EQ(shutdown.out, "ssh -o BatchMode=yes -o ConnectTimeout=5 -p 2222 -- root@10.31.0.2 "
                            "'systemctl poweroff'\nnet rpc shutdown -I 10.31.0.9 -t 0\n");
    // A Windows host has no suspend, and one host refused runs none of them.
    const CtlResult windows = Ctl({"suspend", "--yes", "nas", "win"});
    EXPECT_EQ(windows.exitCode, 1);
    EXPECT_EQ(windows.err, "nudgerctl: win (10.31.0.9) has no SSH_POWER setting, so it cannot "
                           "be shut down or suspended over SSH.\n");
    EXPECT_TRUE(Lan().Commands().empty());
}

TEST_F(CliSshPower, EachFailureIsOneLineAndNothingHangs) {
    SetHosts({{"denied", "", SshPowerLan::kHostAddress, At(SshPowerLan::kRefusePort), "", ""},
              {"absent", "", SshPowerLan::kAbsentAddress, "root@", "", ""},
              {"keyless", "", SshPowerLan::kHostAddress, At(SshPowerLan::kAcceptPort), "", ""}});
    struct Case {
        const char* host;
        bool badKey;
        const char* said;
    };
    // denied: sshd accepts and the command itself fails. absent: there is no route to 10.31.0.200.
    // keyless: the bad-key ssh is refused at login. Each case must give one stderr line naming the
    // host and "over SSH failed: ".
    const Case cases[] = {
        {"denied", false, "Failed to suspend system via logind: Access denied."},
        // No route: the neighbour resolution fails, or the connect timeout ends it.
        {"absent", false, "10.31.0.200"},
        {"keyless", true, "Permission denied (publickey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        const CtlResult result =
            Ctl({"suspend", "--yes", c.host}, c.badKey ? Lan().BadKeySshPath() : std::string());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_NE(result.err.find(std::string(c.host) + " ("), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("\"systemctl suspend\" over SSH failed: "), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

TEST_F(CliSshPower, AHangingCommandIsStoppedAtTheDeadline) {
    SetHosts({{"stuck", "", SshPowerLan::kHostAddress, At(SshPowerLan::kHangPort), "", ""}});
    const Clock::time_point start = Clock::now();
    // The harness allows 60 s, yet the run must end within 50 s: nudgerctl's own 20 s deadline
    // stops ssh. The command still reached the host before the hang.
    const CtlResult result = Ctl({"shutdown", "--yes", "stuck"}, {}, std::chrono::seconds(60));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(50));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nudgerctl: stuck (10.31.0.2): \"systemctl poweroff\" over SSH failed: "
                          "no answer within 20 s; ssh was stopped (the host may have gone down "
                          "without answering)\n");
    EXPECT_EQ(Lan().Commands(), std::vector<std::string>{"systemctl poweroff"});
}

TEST_F(CliSshPower, WaitFollowsTheHostUntilItIsDown) {
    SetHosts({{"nas", "", SshPowerLan::kHostAddress, At(SshPowerLan::kGoesDownPort), "", ""},
              {"stays", "", SshPowerLan::kHostAddress, At(SshPowerLan::kAcceptPort), "", ""}},
             "PRESENCE_TCP_PORTS=2222\n");
    const CtlResult gone = Ctl({"shutdown", "--yes", "--wait", "20", "nas"});
    EXPECT_EQ(gone.exitCode, 0) << gone.err;
    // The command's line, each change of state as it was seen, then the verdict.
    const std::vector<std::string> lines = Lines(gone.out);
    // The output needs at least the command line, one change of state and the verdict; there may
    // be more changes in between.
    ASSERT_GE(lines.size(), 3u) << gone.out;
    EXPECT_EQ(lines[0], "nas (10.31.0.2): \"systemctl poweroff\" was run over SSH.");
    // Gone is down, or only the card answering ARP.
    const std::string& change = lines[lines.size() - 2];
    EXPECT_TRUE(change.rfind("nas (10.31.0.2) down after ", 0) == 0 ||
                change.rfind("nas (10.31.0.2) silent after ", 0) == 0)
        << gone.out;
    EXPECT_EQ(lines.back().rfind("nas (10.31.0.2) was down after ", 0), 0u) << gone.out;
}

TEST_F(CliSshPower, WaitSaysWhenTheHostStaysUp) {
    SetHosts({{"stays", "", SshPowerLan::kHostAddress, At(SshPowerLan::kAcceptPort), "", ""}},
             "PRESENCE_TCP_PORTS=2222\n");
    // --wait 2 on a host that stays up exits 1: stdout holds the command line and one "up after"
    // line, and stderr gives the 2.0 s verdict.
    const CtlResult up = Ctl({"suspend", "--yes", "--wait", "2", "stays"});
    EXPECT_EQ(up.exitCode, 1);
    const std::vector<std::string> lines = Lines(up.out);
    ASSERT_EQ(lines.size(), 2u) << up.out;
    EXPECT_EQ(lines[0], "stays (10.31.0.2): \"systemctl suspend\" was run over SSH.");
    EXPECT_EQ(lines[1].rfind("stays (10.31.0.2) up after ", 0), 0u) << up.out;
    EXPECT_EQ(up.err, "nudgerctl: stays (10.31.0.2) was still up after 2.0 s\n");
}

// A host that powers off at once may close the session before ssh hears the command's status:
// that is the request taken, not a failure.
TEST_F(CliSshPower, ASessionTheHostCutsOffCountsAsDone) {
    // kCutOffPort closes the session before ssh gets the exit status, and the run must still exit
    // 0, with the command recorded once.
    SetHosts({{"quick", "", SshPowerLan::kHostAddress, At(SshPowerLan::kCutOffPort), "", ""}});
    const CtlResult result = Ctl({"shutdown", "--yes", "quick"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "quick (10.31.0.2): \"systemctl poweroff\" was run over SSH.\n");
    EXPECT_EQ(Lan().Commands(), std::vector<std::string>{"systemctl poweroff"});
}
