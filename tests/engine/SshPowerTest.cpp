/*
 * Plans ssh power commands from a host's SSH_POWER text. SshHost builds a host record with only
 * the first power field set. PlanPower turns the record and an action into either an ssh argument
 * vector or a refusal message. PowerCommandOf picks the host's own command or a systemctl default.
 * SessionCutByHost decides from ssh's exit code and last line whether the host went down during
 * the session.
 */
#include "engine/SshPower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default address, netmask and MAC give a host that plans can be built for. Only the first
// power field is set, and the other three stay empty, so the default commands apply.
tHostInfo SshHost(const std::string& sshPower, const std::string& address = "10.31.0.2",
                  const std::string& name = "nas") {
    tHostInfo host = MakeHostInfo(name, "", address, "255.255.255.0", "02:4E:55:00:1F:02");
    SetPower(host, {sshPower, "", "", ""});
    return host;
}

}  // namespace

// Where ssh connects, and the argument vector it gets: the options of the relays, "--", the
// destination (the host's address, formatted anew, when the host part is left out) and the
// command as one word; a text ssh or a shell would read specially refuses the host.
TEST(SshPower, PlansTheSshCommandLineOrRefuses) {
    // With a default third argument, the options end in ConnectTimeout=5.
    const std::vector<std::string> options = {"-o", "BatchMode=yes", "-o", "ConnectTimeout=5"};
    struct Case {
        std::string sshPower, address;
        std::vector<std::string> destination;  // after the options; empty: refused
    };
    const Case cases[] = {
        {"admin@", "10.31.0.2", {"--", "admin@10.31.0.2"}},
        {"admin@:2222", "10.31.0.2", {"-p", "2222", "--", "admin@10.31.0.2"}},
        {":2222", "10.31.0.2", {"-p", "2222", "--", "10.31.0.2"}},
        {"admin@", "010.31.0.02", {"--", "admin@8.31.0.2"}},  // as inet_addr reads it
        {"admin@", "10.31.0.2 $(id)", {"--", "admin@10.31.0.2"}},
        {"root@nas.lan:22", "10.31.0.2", {"-p", "22", "--", "root@nas.lan"}},
        {"nas.lan", "10.31.0.2", {"--", "nas.lan"}},
        {"admin@", "", {}},
        {"admin@", "not an address", {}},
        {"admin@", "0.0.0.0", {}},
        {"-oProxyCommand=id", "10.31.0.2", {}},
        {"admin@nas;id", "10.31.0.2", {}},
        {"admin@nas lan", "10.31.0.2", {}},
        {"admin@$(id)", "10.31.0.2", {}},
        {"admin@:0", "10.31.0.2", {}},
        {"admin@:65536", "10.31.0.2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sshPower + " at " + c.address);
        const engine::PowerPlan plan =
            engine::PlanPower(SshHost(c.sshPower, c.address), engine::PowerAction::Suspend, {});
        if (c.destination.empty()) {
            EXPECT_FALSE(plan.command);
            EXPECT_EQ(plan.refusal.id, engine::IDS_FMT_SSH_POWER_INVALID);
            // The refusal quotes the SSH_POWER text as it was written.
            EXPECT_EQ(plan.refusal.args.at(1), c.sshPower);
            continue;
        }
        ASSERT_TRUE(plan.command) << engine::EnglishMessage(plan.refusal);
        std::vector<std::string> expected = options;
        expected.insert(expected.end(), c.destination.begin(), c.destination.end());
        // The remote command is the last argument, a single word after the destination.
        expected.push_back("systemctl suspend");
        EXPECT_EQ(plan.command->program, "ssh");
        EXPECT_EQ(plan.command->arguments, expected);
        // Every text that PlanPower accepted is also accepted by IsPowerDestinationText.
        EXPECT_TRUE(engine::IsPowerDestinationText(c.sshPower));
    }
}

// A host's own shutdown and suspend commands, the second and third power fields, pass through
// unchanged as one argument, including their quotes, semicolons and redirections. Only a line
// break is refused.
TEST(SshPower, CommandsAreTheHostsOwnOrSystemctlsAndOneWordEach) {
    tHostInfo host = SshHost("root@");
    EXPECT_EQ(engine::PowerCommandOf(host, engine::PowerAction::Shutdown), "systemctl poweroff");
    EXPECT_EQ(engine::PowerCommandOf(host, engine::PowerAction::Suspend), "systemctl suspend");
    SetPower(host, {"root@", "sudo poweroff; echo \"bye\"", "echo mem > /sys/power/state", ""});
    const engine::PowerPlan shutdown = engine::PlanPower(host, engine::PowerAction::Shutdown, {});
    ASSERT_TRUE(shutdown.command);
    EXPECT_EQ(shutdown.command->arguments.back(), "sudo poweroff; echo \"bye\"");
    EXPECT_EQ(engine::PlanPower(host, engine::PowerAction::Suspend, {}).command->arguments.back(),
              "echo mem > /sys/power/state");

    // A line break would start a second command there.
    SetPower(host, {"root@", "systemctl poweroff\nreboot", "", ""});
    const engine::PowerPlan broken = engine::PlanPower(host, engine::PowerAction::Shutdown, {});
    EXPECT_FALSE(broken.command);
    EXPECT_EQ(broken.refusal.id, engine::IDS_FMT_SSH_COMMAND_INVALID);

    // No SSH_POWER: a Windows host, which has no SSH power-off.
    const engine::PowerPlan windows =
        engine::PlanPower(MakeHostInfo("pc", "", "10.0.0.5", "", ""),
                          engine::PowerAction::Shutdown, {});
    EXPECT_FALSE(windows.command);
    // A host with no SSH_POWER gets a refusal that names it by name and address.
    EXPECT_EQ(engine::EnglishMessage(windows.refusal),
              "pc (10.0.0.5) has no SSH_POWER setting, so it cannot be shut down or suspended "
              "over SSH.");
}

// How ssh ends when the host goes down under it, and how it ends when the command never ran.
TEST(SshPower, OnlyASessionCutAfterItStartedCountsAsDone) {
    // Only exit status 255 together with one of the known disconnect lines counts as done. An
    // unknown reason, an empty line, or the remote command's own status (1 or 0) does not.
    struct Case {
        int exitCode;
        const char* lastLine;
        bool done;
    };
    const Case cases[] = {
        {255, "Connection to 10.31.0.2 closed by remote host.", true},
        {255, "client_loop: send disconnect: Broken pipe", true},
        {255, "client_loop: send disconnect: Connection reset by peer", true},
        {255, "client_loop: ssh_packet_write_poll: Connection to 10.31.0.2 port 22: Broken pipe",
         true},
        {255, "ssh: connect to host 10.31.0.2 port 22: Connection refused", false},
        {255, "kex_exchange_identification: read: Connection reset by peer", false},
        {255, "Connection closed by 10.31.0.2 port 22", false},
        {255, "nas@10.31.0.2: Permission denied (publickey).", false},
        {255, "client_loop: send disconnect: Something else", false},
        {255, "", false},
        {1, "Connection to 10.31.0.2 closed by remote host.", false},  // the command's own status
        {0, "client_loop: send disconnect: Broken pipe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SessionCutByHost(c.exitCode, c.lastLine), c.done)
            << c.exitCode << " " << c.lastLine;
    }
}
