// collect of a /22 on the link: by ARP of its own as root, through the neighbour table
// without CAP_NET_RAW; the same hosts either way, with their MACs and states.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/CollectJson.h"
#include "tests/cli/ArpLan.h"
#include "tests/cli/CliLan.h"
#include "tests/support/Subprocess.h"

namespace {

// setpriv without CAP_NET_RAW: the sweep cannot ask by ARP (nor open raw ICMP).
const std::vector<std::string> kWithoutNetRaw = {"setpriv", "--inh-caps=-net_raw",
                                                 "--bounding-set=-net_raw", "--"};

// "address mac state" of each host line of collect --format json.
std::set<std::string> HostsOf(const std::string& out) {
    std::set<std::string> hosts;
    for (const std::string& line : Lines(out)) {
        const auto fields = engine::ParseFlatJson(line);
        if (fields && fields->Text("type") == "host")
            hosts.insert(fields->Text("address") + " " + fields->Text("mac") + " " +
                         fields->Text("state"));
    }
    return hosts;
}

}  // namespace

class CliArpCollect : public CliLan {
  protected:
    void SetUp() override {
        CliLan::SetUp();
        if (IsSkipped())
            return;
        ArpLan::Build(Lan());
        Lan().AllowDatagramIcmp();  // echo without the raw socket, for the run without it
        // Echo only: mute, which ignores it, answers ARP alone.
        SetFile("[SETTING]\nNO_EXTERNAL_COMMAND=1\nPRESENCE_TCP_PORTS=\n");
    }

    CtlResult Collect(const std::vector<std::string>& wrapper) {
        CtlRun run = Run({"collect", ArpLan::kFirst, ArpLan::kLast, "--netmask", ArpLan::kNetmask,
                          "--timeout", "100", "--format", "json"});
        run.wrapper = wrapper;
        run.timeout = std::chrono::seconds(120);  // the paced sweep takes seconds
        return RunCtl(run);
    }

    // The client's neighbour entries in the swept /22.
    std::vector<std::string> NeighboursInRange() const {
        std::vector<std::string> entries;
        const ProcessResult table = RunProcess({"ip", "-n", Lan().Client().ns, "neigh"});
        for (const std::string& line : Lines(table.output))
            if (line.rfind("10.5.", 0) == 0)
                entries.push_back(line);
        return entries;
    }
};

// As root: ARP finds the hosts that ignore echo too, with the MACs of the replies, and
// leaves the neighbour table without a single entry for the silent addresses.
TEST_F(CliArpCollect, OnLinkSlash22ByArpFindsEveryHostWithItsMac) {
    const CtlResult result = Collect({});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(HostsOf(result.out), ArpLan::ExpectedHosts(Lan(), true)) << result.out;
    EXPECT_NE(result.err.find("nudgerctl: collect: asks by ARP itself on eth0, at most 6000 "
                              "requests a second (ARP_REQUESTS_PER_SECOND)\n"),
              std::string::npos)
        << result.err;
    // Echo went only to the four that answered ARP: theirs are the only entries.
    const std::vector<std::string> entries = NeighboursInRange();
    EXPECT_LE(entries.size(), 4u);
    for (const std::string& entry : entries)
        EXPECT_EQ(entry.find("FAILED"), std::string::npos) << entry;
}

// Without CAP_NET_RAW the sweep goes through the neighbour table, paced to its room, says
// how to get the faster way, and finds the same hosts.
TEST_F(CliArpCollect, WithoutTheCapabilityThePacedSweepFindsTheSameHosts) {
    const CtlResult result = Collect(kWithoutNetRaw);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(HostsOf(result.out), ArpLan::ExpectedHosts(Lan(), true)) << result.out;
    EXPECT_NE(result.err.find("nudgerctl: collect: on eth0 each address goes through the "
                              "kernel's neighbour table"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("sudo setcap cap_net_raw+ep "), std::string::npos) << result.err;
    EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
}

// check as root asks its on-link hosts by ARP: the states are those of the neighbour-table
// way (mute, which ignores echo, is silent by ARP; a host listed with a MAC that is not the
// one answering is other), and the absent host costs no neighbour entry.
TEST_F(CliArpCollect, CheckAsksItsOnLinkHostsByArp) {
    const LanMachine& alpha = Lan().Alpha();
    const LanMachine& mute = Lan().Mute();
    SetFile("[SETTING]\nNO_EXTERNAL_COMMAND=1\nPRESENCE_TCP_PORTS=\n" +
            Host(0, "alpha", "10.5.0.10", ArpLan::kNetmask, alpha.mac) +
            Host(1, "mute", "10.5.2.10", ArpLan::kNetmask, mute.mac) +
            Host(2, "absent", "10.5.3.200", ArpLan::kNetmask, "02:4E:55:00:01:C8") +
            Host(3, "moved", "10.5.1.10", ArpLan::kNetmask, mute.mac));
    const CtlResult result = Ctl({"check"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out,
              "0  alpha (10.5.0.10)  up\n1  mute (10.5.2.10)  silent\n"
              "2  absent (10.5.3.200)  down\n3  moved (10.5.1.10)  other (" +
                  alpha.mac + " answers at this address)\n");
    for (const std::string& entry : NeighboursInRange())
        EXPECT_EQ(entry.find("10.5.3.200 "), std::string::npos) << entry;
}
