// The [RELAY] section: which lines make a relay, which relay an address takes, and the
// exact command lines that leave for ssh and the relay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <optional>
#include <string>
#include <vector>

#include "core/IniFile.h"
#include "core/base/Address.h"
#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/RelayWake.h"
#include "tests/support/TempDir.h"

namespace {

using engine::RelayDestination;
using engine::RelayFailureLine;
using engine::RelayTimes;

}  // namespace

TEST(Relay, DestinationsSshTakesAsOneAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<RelayDestination> parsed;
    };
    const Case cases[] = {
        {"admin@relay-a", RelayDestination{"admin@relay-a", std::nullopt}},
        {"relay.example", RelayDestination{"relay.example", std::nullopt}},
        {"ops@10.20.0.2:2222", RelayDestination{"ops@10.20.0.2", 2222}},
        {"ops@10.20.0.2:65535", RelayDestination{"ops@10.20.0.2", 65535}},
        // ssh would read these as options, or as more than one word.
        {"-oProxyCommand=touch /tmp/x", std::nullopt},
        {"-p", std::nullopt},
        {"admin@relay a", std::nullopt},
        {"admin@relay;reboot", std::nullopt},
        {"admin@relay\t", std::nullopt},
        {"$(id)@relay", std::nullopt},
        {"", std::nullopt},
        {"@relay", std::nullopt},
        {"admin@", std::nullopt},
        {"a@b@c", std::nullopt},
        {"relay:0", std::nullopt},
        {"relay:65536", std::nullopt},
        {"relay:22x", std::nullopt},
        {"relay:", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseRelayDestination(c.text), c.parsed);
        if (c.parsed) {
            EXPECT_EQ(c.parsed->Text(), c.text);
        }
    }
}

TEST(Relay, SectionLinesAndTheLongestPrefix) {
    const std::string file =
        "[SETTING]\nPORT_NO=9\n10.9.0.0/16=not@here\n"
        "[relay]\n; comment\n# comment\n\n"
        "  10.20.0.0/16 = admin@relay-a  \r\n"
        "10.20.5.0/24=ops@relay-b:2222\n"
        "0.0.0.0/0=everything@default\n"
        "10.20.5.7/24=bad@host-bits\n"
        "10.020.0.0/16=bad@octal\n"
        "10.30/16=bad@short\n"
        "10.30.0.0/33=bad@prefix\n"
        "10.30.0.0=bad@no-prefix\n"
        "10.40.0.0/16=-oProxyCommand=x\n"
        "no equals sign\n"
        "[HOST_0]\nIP_ADDR=10.20.5.7\n";
    const engine::RelayTable table =
        engine::ParseRelayLines(engine::RelaySectionLines(IniFile::FromText(file)));
    ASSERT_EQ(table.Routes().size(), 3u);
    EXPECT_EQ(table.Problems().size(), 7u);
    for (const std::string& problem : table.Problems())
        EXPECT_EQ(problem.rfind("[RELAY] line '", 0), 0u) << problem;

    struct Case {
        std::string address;
        std::string relay;  // empty: no relay
    };
    const Case cases[] = {
        {"10.20.5.7", "ops@relay-b:2222"},
        {"10.20.5.255", "ops@relay-b:2222"},
        {"10.20.6.1", "admin@relay-a"},
        {"10.20.255.255", "admin@relay-a"},
        {"10.21.0.1", "everything@default"},
        {"192.168.1.1", "everything@default"},
        {"not an address", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const engine::RelayRoute* route = table.For(c.address);
        EXPECT_EQ(route ? route->destination.Text() : std::string(), c.relay);
    }
    EXPECT_EQ(engine::ParseRelayLines({}).For("10.20.5.7"), nullptr);
}

// [RELAY] is read by the one INI reader, so it ends its lines as the host sections do:
// a file of lone CRs, of CR LF or of CR CR LF keeps it as it keeps HOST_0.
TEST(Relay, SectionIsReadWhateverTheLineBreaks) {
    const std::string lines[] = {"[HOST_0]", "IP_ADDR=10.20.5.7", "[RELAY]", "; subnets",
                                 "10.20.0.0/16=admin@relay-a", "[SETTING]", "PORT_NO=9"};
    for (const std::string lineBreak : {"\n", "\r", "\r\n", "\r\r\n"}) {
        std::string file;
        for (const std::string& line : lines)
            file += line + lineBreak;
        const TempDir dir;
        TempDir::WriteFile(dir.File("nudger.ini"), file);
        const engine::RelayTable table = engine::LoadRelayTable(dir.File("nudger.ini"));
        ASSERT_EQ(table.Routes().size(), 1u) << "break of " << lineBreak.size() << " bytes";
        EXPECT_EQ(table.For("10.20.5.7")->destination.Text(), "admin@relay-a");
        EXPECT_TRUE(table.Problems().empty());
    }
}

// The window keeps the table between wakes: read again when the file changed, as another
// program's save or an edit does, and not at all while it stays as it was.
TEST(Relay, KeptTableIsReadAgainOnlyWhenTheFileChanged) {
    const TempDir dir;
    const std::string path = dir.File("nudger.ini");
    const auto routes = [](const engine::RelayTable& table) {
        std::string text;
        for (const engine::RelayRoute& route : table.Routes())
            text += route.destination.Text() + ";";
        return text;
    };
    engine::RelayTableFile file;
    EXPECT_EQ(routes(file.Current(path)), "") << "no file yet";

    TempDir::WriteFile(path, "[RELAY]\n10.20.0.0/16=admin@relay-a\n");
    EXPECT_EQ(routes(file.Current(path)), "admin@relay-a;");

    // The same length, written in place, its time put back: the file looks unchanged, so
    // the kept table stands (nothing was read).
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        std::FILE* out = std::fopen(path.c_str(), "r+");
        ASSERT_NE(out, nullptr);
        std::fputs("[RELAY]\n10.20.0.0/16=admin@relay-b\n", out);
        std::fclose(out);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(routes(file.Current(path)), "admin@relay-a;");

    // A real change: a line more.
    TempDir::WriteFile(path, "[RELAY]\n10.20.0.0/16=admin@relay-b\n10.30.0.0/16=ops@relay-c\n");
    EXPECT_EQ(routes(file.Current(path)), "admin@relay-b;ops@relay-c;");

    // A new file put in its place, as the atomic save does: another inode.
    TempDir::WriteFile(dir.File("next.ini"), "[RELAY]\n10.40.0.0/16=admin@relay-d\n");
    ASSERT_EQ(std::rename(dir.File("next.ini").c_str(), path.c_str()), 0);
    EXPECT_EQ(routes(file.Current(path)), "admin@relay-d;");

    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(routes(file.Current(path)), "") << "the file is gone";
}

TEST(Relay, SshCommandIsAnArgumentVectorEndingItsOptions) {
    engine::RelayTimes times;
    times.connectTimeoutSeconds = 3;
    const Command plain =
        engine::RelaySshCommand({"admin@relay-a", std::nullopt}, times, {"nudgerctl", "--version"});
    EXPECT_EQ(plain.program, "ssh");
    EXPECT_EQ(plain.arguments,
              (std::vector<std::string>{"-o", "BatchMode=yes", "-o", "ConnectTimeout=3", "--",
                                        "admin@relay-a", "nudgerctl", "--version"}));
    const Command port =
        engine::RelaySshCommand({"ops@relay-b", 2222}, times, {"nudgerctl", "--version"});
    EXPECT_EQ(port.arguments,
              (std::vector<std::string>{"-o", "BatchMode=yes", "-o", "ConnectTimeout=3", "-p",
                                        "2222", "--", "ops@relay-b", "nudgerctl", "--version"}));
}

TEST(Relay, RemoteWakeWordsAreFormattedFromTheParsedBytes) {
    using Words = std::optional<std::vector<std::string>>;
    EXPECT_EQ(engine::RelayWakeWords("10.20.5.07", "255.255.255.000", "02-4e-55-00-02-0a"),
              (Words{{"nudgerctl", "wake", "--mac", "02:4E:55:00:02:0A", "--ip", "10.20.5.7",
                      "--netmask", "255.255.255.0", "--yes"}}));
    EXPECT_EQ(engine::RelayWakeWords("10.20.5.7;reboot", "255.255.255.0", "02:4E:55:00:02:0A"),
              std::nullopt);
    // The MAC reader skips what is not a hex digit; only the six bytes it read go out.
    EXPECT_EQ(engine::RelayWakeWords("10.20.5.7", "255.255.255.0", "02:4E:55:00:02:0A;$(x)"),
              (Words{{"nudgerctl", "wake", "--mac", "02:4E:55:00:02:0A", "--ip", "10.20.5.7",
                      "--netmask", "255.255.255.0", "--yes"}}));
    EXPECT_EQ(engine::RelayWakeWords("10.20.5.7", "255.255.255.0", "02:4E:55:00:02"), std::nullopt);
    EXPECT_EQ(engine::RelayWakeWords("10.20.5.7", "", "02:4E:55:00:02:0A"), std::nullopt);
}

TEST(Relay, SentLineOfTheRemoteNudgerctl) {
    struct Case {
        std::string line;
        std::string destination;  // empty: not a sent line
        int port;
    };
    const Case cases[] = {
        {"10.20.5.7: magic packet sent to 10.20.5.255 port 7", "10.20.5.255", 7},
        {"pc (10.20.5.7): magic packet sent to 10.255.255.255 port 65535", "10.255.255.255", 65535},
        {"10.20.5.7: magic packet sent to 10.20.5.255 port 65536", "", 0},
        {"10.20.5.7: magic packet sent to 10.20.5.255 port 7 extra", "", 0},
        {"10.20.5.7: magic packet sent to 010.20.5.255 port 7", "", 0},
        {"Welcome to the relay!", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto sent = engine::ParseRelaySentLine(c.line);
        ASSERT_EQ(sent.has_value(), !c.destination.empty());
        if (sent) {
            EXPECT_EQ(NET_FormatIPv4(sent->destination), c.destination);
            EXPECT_EQ(sent->port, c.port);
        }
    }
}

// Why a run on the relay failed, in one line a message box can show.
TEST(Relay, FailureLineOfARun) {
    const RelayTimes times;
    CapturedRun run;
    EXPECT_EQ(RelayFailureLine(run, times), "cannot start ssh (is OpenSSH's client installed?)");
    run.started = true;
    run.timedOut = true;
    EXPECT_EQ(RelayFailureLine(run, times), "no answer within 20 s; ssh was stopped");
    run.timedOut = false;
    run.exitCode = 255;
    run.error = "Warning: Permanently added 'relay'\nadmin@relay: Permission denied (publickey).\n";
    EXPECT_EQ(RelayFailureLine(run, times), "admin@relay: Permission denied (publickey).");
    run.error.clear();
    EXPECT_EQ(RelayFailureLine(run, times), "ssh ended with status 255");
    run.exitCode = 127;
    EXPECT_EQ(RelayFailureLine(run, times), "nudgerctl was not found on the relay");
    // A relay that prints a page gets a line of it, cut between characters.
    run.error = "x" + std::string(200, 'a') + std::string(300, '\xC3') + "\n";
    for (std::size_t i = 202; i < run.error.size() - 1; i += 2)
        run.error[i] = '\xA9';  // "é" over and over
    const std::string line = RelayFailureLine(run, times);
    EXPECT_LE(line.size(), 303u);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    EXPECT_EQ(line.compare(0, 201, run.error, 0, 201), 0);
    EXPECT_NE(static_cast<unsigned char>(line[line.size() - 4]), 0xC3);  // no half character
}
