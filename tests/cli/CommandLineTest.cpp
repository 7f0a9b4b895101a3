// Command-line manners of the real nudgerctl: help for every command, exit status 2 and
// one line on standard error for bad usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

namespace {

// Each of these must answer --help on its own and appear in the top-level help.
const std::vector<std::string> kCommands = {"list",   "wake",   "check",   "collect",
                                            "import", "export", "resolve", "shutdown"};

}  // namespace

TEST(CliHelp, EveryCommandHasHelpOnStandardOutput) {
    for (const std::string& command : kCommands) {
        SCOPED_TRACE(command);
        const CtlResult result = RunCtl({{command, "--help"}});
        EXPECT_EQ(result.exitCode, 0);
        // The usage text must start with the command's own name after "Usage: nudgerctl".
        EXPECT_NE(result.out.find("Usage: nudgerctl " + command), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
    const CtlResult top = RunCtl({{"--help"}});
    EXPECT_EQ(top.exitCode, 0);
    for (const std::string& command : kCommands)
        EXPECT_NE(top.out.find("  " + command + " "), std::string::npos) << command;
}

// The version must be the only output, with a single line feed and exit status 0.
TEST(CliHelp, VersionIsTheBuildsVersion) {
    const CtlResult result = RunCtl({{"--version"}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "nudgerctl 2.4.0.0\n");
}

// Bad usage: status 2, nothing on standard output, and exactly one line on standard error
// that names the program; nothing is read or written.
TEST(CliUsage, BadCommandLinesGiveStatus2AndOneErrorLine) {
    // The settings path is never created. The check at the end proves that no bad command line
    // wrote a file.
    TempDir dir;
    const std::string settings = dir.File("nudger.ini");
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // mentions is a substring that the single error line must contain.
    const Case cases[] = {
        {{}, "subcommand is required"},
        {{"wakeup", "alpha"}, "unknown command 'wakeup'"},
        {{"--settings", settings, "frobnicate"}, "unknown command 'frobnicate'"},
        {{"wake"}, "name a host, or give --mac and --ip"},
        {{"wake", "--mac", "00:11:22:33:44:55"}, "--ip"},
        {{"wake", "--ip", "10.1.1.10"}, "--mac"},
        {{"wake", "--mac", "00:11:22:33:44", "--ip", "10.1.1.10"}, "not a MAC address"},
        {{"wake", "--mac", "00:11:22:33:44:55", "--ip", "ten"}, "not an IPv4 address"},
        {{"wake", "alpha", "--wait", "0"}, "--wait takes a number of seconds greater than 0"},
        {{"wake", "alpha", "--wait", "-1"}, "--wait takes a number of seconds greater than 0"},
        {{"wake", "alpha", "--wait", "soon"}, "--wait takes a number of seconds greater than 0"},
        {{"wake", "alpha", "--wait", "1e999"}, "--wait takes a number of seconds greater than 0"},
        {{"wake", "alpha", "--colour"}, "--colour"},
        {{"list", "--format", "xml"}, "xml"},
        {{"list", "extra"}, "extra"},
        {{"collect", "10.1.1.1"}, "END"},
        {{"collect", "10.1.1.1", "ten"}, "not an IPv4 address"},
        {{"collect", "10.1.1.1", "10.1.1.5", "--timeout", "0"}, "--timeout"},
        {{"collect", "10.1.1.1", "10.1.1.5", "--netmask", "x"}, "not an IPv4 address"},
        {{"collect", "10.1.1.1", "10.1.1.5", "--parallel", "0"}, "--parallel"},
        {{"check", "--parallel", "4097"}, "--parallel"},
        {{"check", "--parallel", "many"}, "--parallel"},
        {{"resolve"}, "NAME|ADDR"},
        {{"shutdown"}, "HOST"},
        {{"import", "file.txt"}, "file.txt"},
        {{"--settings"}, "--settings"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = c.args;
        // Every case points at the temporary file, except the one that tests --settings without
        // its value, where an added pair would supply the value.
        if (args.empty() || args[0] != "--settings")
            args.insert(args.begin(), {"--settings", settings});
        // Only args are given, so the input is empty and no network namespace is used.
        const CtlResult result = RunCtl({args});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // Checks a single line starting with "nudgerctl: ", ending with a line feed and kept under
        // 200 bytes.
        ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("nudgerctl: ", 0), 0u) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        EXPECT_LT(result.err.size(), 200u) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(settings));
}

// Global options may stand before or after the command.
TEST(CliUsage, SettingsOptionOnEitherSideOfTheCommand) {
    TempDir dir;
    const std::string settings = dir.File("hosts.ini");
    // One host section is enough for list to print pc01, whichever side of the command --settings
    // stands on.
    TempDir::WriteFile(settings, "[HOST_0]\nHOST_NAME=pc01\nIP_ADDR=10.1.1.10\n");
    for (const auto& args : {std::vector<std::string>{"--settings", settings, "list"},
                             std::vector<std::string>{"list", "--settings", settings}}) {
        const CtlResult result = RunCtl({args});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("pc01"), std::string::npos);
    }
}
