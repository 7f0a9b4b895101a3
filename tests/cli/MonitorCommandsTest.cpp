// nudgerctl check and collect in the test LAN: one status pass, and the sweep with --add.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliLan.h"

namespace {

// Starts nudgerctl without CAP_NET_RAW; ping_group_range keeps the ICMP datagram socket
// closed too, so no ICMP channel opens.
const std::vector<std::string> kWithoutRawSockets = {"setpriv", "--inh-caps=-net_raw",
                                                     "--bounding-set=-net_raw", "--"};

}  // namespace

using CliCheck = CliLan;

TEST_F(CliCheck, EachHostsStateAfterOnePass) {
    const LanMachine& alpha = Lan().Alpha();
    const LanMachine& beta = Lan().Beta();
    const std::string hosts = Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac) +
                              Host(1, "beta", beta.address, "", beta.mac) +
                              Host(2, "absent", TestLan::kAbsentAddress, "255.255.255.0", "") +
                              Host(3, "bcast", "10.1.1.255", "255.255.255.0", "");
    for (const char* method : {"0", "1"}) {
        SCOPED_TRACE(std::string("NO_EXTERNAL_COMMAND=") + method);
        SetFile(std::string("[SETTING]\nNO_EXTERNAL_COMMAND=") + method + "\n" + hosts);
        // Many probes in flight (PARALLEL_PROBES), or one after another: the same states.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"check"},
              std::vector<std::string>{"check", "--parallel", "1"},
              std::vector<std::string>{"check", "--parallel", "2"}}) {
            const CtlResult all = Ctl(command);
            EXPECT_EQ(all.exitCode, 1);
            EXPECT_EQ(all.err, "");
            EXPECT_EQ(all.out,
                      "0  alpha (10.1.1.10)  up\n"
                      "1  beta (10.1.1.11)  up\n"
                      "2  absent (10.1.1.200)  down\n"
                      "3  bcast (10.1.1.255)  unknown (no usable address)\n");
        }

        const CtlResult named = Ctl({"check", "beta", "0"});
        EXPECT_EQ(named.exitCode, 0) << named.err;
        EXPECT_EQ(named.out, "0  alpha (10.1.1.10)  up\n1  beta (10.1.1.11)  up\n");
    }
}

TEST_F(CliCheck, IcmpChannelThatCannotOpenIsReportedAndNothingProbed) {
    SetFile("[SETTING]\nNO_EXTERNAL_COMMAND=1\n" +
            Host(0, "alpha", Lan().Alpha().address, "255.255.255.0", Lan().Alpha().mac));
    CtlRun run = Run({"check"});
    run.wrapper = kWithoutRawSockets;
    const CtlResult result = RunCtl(run);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "nudgerctl: ICMP_Init(): error:(1)Operation not permitted Allow ICMP echo without "
              "root by adding your group to net.ipv4.ping_group_range (see \"What to know on "
              "Linux\" in the README), or clear \"Do not use the ping command\" in Options.\n");
}

using CliCollect = CliLan;

// The sweep shows each answering address as it is found, with its name and MAC; --add
// appends the ones not listed yet, with the sweep's netmask.
TEST_F(CliCollect, AddAppendsTheAnsweringHostsNotListed) {
    const LanMachine& alpha = Lan().Alpha();
    SetFile(Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac));
    const CtlResult result = Ctl({"collect", "10.1.1.9", "10.1.1.12", "--add", "--timeout", "300"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutSweepWay(result.err), "");
    EXPECT_EQ(result.out,
              "10.1.1.10  (already listed)\n"
              "10.1.1.11  beta  02:4E:55:00:00:0B\n"
              "added 1 hosts to " +
                  SettingsPath() + "\n");
    EXPECT_EQ(Ctl({"export"}).out, "alpha,,10.1.1.10,255.255.255.0," + alpha.mac + "\n" +
                                       "beta,,10.1.1.11,255.0.0.0,02:4E:55:00:00:0B\n");
    // A second sweep finds both listed and adds nothing.
    const CtlResult again = Ctl({"collect", "10.1.1.11", "10.1.1.10", "--add", "--netmask",
                                 "255.255.255.0", "--timeout", "300"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out,
              "10.1.1.10  (already listed)\n10.1.1.11  (already listed)\n"
              "added 0 hosts to " +
                  SettingsPath() + "\n");
}

TEST_F(CliCollect, WithoutAddTheFileStaysAsItWas) {
    const LanMachine& alpha = Lan().Alpha();
    SetFile(Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac));
    const std::string before = File();
    // A reversed range is taken the other way round, as the collection dialog takes it.
    const CtlResult result = Ctl({"collect", "10.1.1.11", "10.1.1.10", "--timeout", "300"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "10.1.1.10  alpha  " + alpha.mac + "\n10.1.1.11  beta  02:4E:55:00:00:0B\n");
    EXPECT_EQ(File(), before);

    const CtlResult nobody = Ctl({"collect", "10.1.1.200", "10.1.1.201", "--timeout", "100"});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_EQ(nobody.out + WithoutSweepWay(nobody.err), "");
}

TEST_F(CliCollect, FullListStopsTheSweepAtOnce) {
    const LanMachine& alpha = Lan().Alpha();
    SetFile("[SETTING]\nMAX_HOST_NUM=1\n" +
            Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac));
    const std::string before = File();
    const CtlResult result = Ctl({"collect", "10.1.1.10", "10.1.1.11", "--add"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "added 0 hosts to " + SettingsPath() + "\n");
    EXPECT_EQ(result.err,
              "nudgerctl: The maximum number of hosts has been reached. The sweep stopped at its "
              "start.\n");
    EXPECT_EQ(File(), before);
}

TEST_F(CliCollect, IcmpThatCannotOpenGivesTheWindowsMessage) {
    SetFile("[SETTING]\nNO_EXTERNAL_COMMAND=1\n");
    CtlRun run = Run({"collect", "10.1.1.10", "10.1.1.11"});
    run.wrapper = kWithoutRawSockets;
    const CtlResult result = RunCtl(run);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "nudgerctl: ICMP echo cannot be used. Clear \"Do not use the ping command\" in "
              "Options to probe with ping.\n");
}

// On a terminal: a progress bar; Ctrl+C stops the sweep, says so, and --add keeps the
// hosts found before the stop.
TEST_F(CliCollect, ProgressBarAndCtrlCOnATerminal) {
    SetFile("");
    // A few at a time, so that the sweep still runs when Ctrl+C comes.
    CtlRun run = Run({"collect", "10.1.1.10", "10.1.1.250", "--add", "--timeout", "200",
                      "--parallel", "4"});
    run.input = "\x03";
    const CtlResult result = RunCtlOnTerminal(run, "found 2");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("\r\033[K["), std::string::npos);
    // The address being probed when the bar was drawn: how far the sweep got is the machine's.
    EXPECT_NE(result.out.find("%  10.1.1."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("nudgerctl: Host collection was canceled."), std::string::npos)
        << result.out;
    const std::string exported = Ctl({"export"}).out;
    EXPECT_EQ(exported.rfind("alpha,,10.1.1.10,255.0.0.0,02:4E:55:00:00:0A\n"
                             "beta,,10.1.1.11,255.0.0.0,02:4E:55:00:00:0B\n",
                             0),
              0u)
        << exported;
    EXPECT_LT(Lines(exported).size(), 4u) << "the sweep went on after Ctrl+C";
}
