// Programs whose output is read: lines as they come, the last error line, and the limits
// that end a program that does not end by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/CapturedCommand.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

Command Shell(const std::string& script) {
    return Command{"/bin/sh", {"-c", script}};
}

}  // namespace

TEST(CapturedCommand, OutputErrorAndExitCode) {
    const CapturedRun run =
        CMD_Capture(Shell("echo out; echo first >&2; echo '  last line  ' >&2; echo >&2; exit 3"),
                    CaptureLimits{});
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "out\n");
    EXPECT_EQ(CMD_LastLine(run.error), "last line");
    EXPECT_EQ(CMD_LastLine(""), "");
    EXPECT_EQ(CMD_LastLine("\n \n"), "");
}

TEST(CapturedCommand, LinesReachTheSinkAsTheyComeAndTheSinkCanStop) {
    std::vector<std::string> lines;
    std::vector<Clock::duration> when;
    const auto start = Clock::now();
    const CapturedRun run = CMD_Capture(Shell("echo one; sleep 0.3; printf 'two\\nthree'"),
                                        CaptureLimits{}, [&](std::string_view line) {
                                            lines.emplace_back(line);
                                            when.push_back(Clock::now() - start);
                                            return true;
                                        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_EQ(when.size(), 3u);
    EXPECT_LT(when[0], milliseconds(250));  // before the program went on
    EXPECT_EQ(run.output, "");

    lines.clear();
    const CapturedRun stopped = CMD_Capture(Shell("echo one; echo two; sleep 30"), CaptureLimits{},
                                            [&](std::string_view line) {
                                                lines.emplace_back(line);
                                                return line != "two";
                                            });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.exitCode, -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

TEST(CapturedCommand, LimitsKillTheWholeSession) {
    struct Case {
        std::string what;
        CaptureLimits limits;
        std::string script;
    };
    const Case cases[] = {
        // A child that keeps the pipes open must not hold the caller past the deadline.
        {"deadline", {milliseconds(400), milliseconds(0)}, "sleep 30 & sleep 30"},
        {"quiet", {milliseconds(20000), milliseconds(400)}, "echo one; sleep 30"},
        {"pipes closed, still running",
         {milliseconds(400), milliseconds(0)},
         "exec >/dev/null 2>&1; sleep 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = Clock::now();
        const CapturedRun run = CMD_Capture(Shell(c.script), c.limits);
        EXPECT_TRUE(run.timedOut);
        EXPECT_EQ(run.exitCode, -1);
        EXPECT_LT(Clock::now() - start, milliseconds(3000));
    }
    const CapturedRun missing = CMD_Capture(Command{"no-such-program-here", {}}, CaptureLimits{});
    EXPECT_FALSE(missing.started);
    const CapturedRun nul = CMD_Capture(Command{"/bin/echo", {std::string("a\0b", 3)}}, {});
    EXPECT_FALSE(nul.started);
}

// A program that has closed its output and error but goes on running (ssh waiting on a
// relay that hangs) still ends at a stop or at the quiet limit, not at the deadline.
TEST(CapturedCommand, AfterThePipesCloseStopAndTheQuietLimitStillHold) {
    const Command closesAndSleeps = Shell("echo one; exec >/dev/null 2>&1; sleep 300");
    const CaptureLimits longDeadline{std::chrono::minutes(5), milliseconds(0)};
    {
        SCOPED_TRACE("stop");
        std::vector<std::string> lines;
        const auto start = Clock::now();
        const CapturedRun run = CMD_Capture(
            closesAndSleeps, longDeadline,
            [&](std::string_view line) {
                lines.emplace_back(line);
                return true;
            },
            [&] { return Clock::now() - start > milliseconds(300); });
        EXPECT_TRUE(run.stopped);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, -1);
        EXPECT_EQ(lines, (std::vector<std::string>{"one"}));
    }
    {
        SCOPED_TRACE("quiet limit");
        const auto start = Clock::now();
        const CapturedRun run = CMD_Capture(
            closesAndSleeps, CaptureLimits{std::chrono::minutes(5), milliseconds(300)},
            [](std::string_view) { return true; });
        EXPECT_TRUE(run.timedOut);
        EXPECT_FALSE(run.stopped);
        // Far below the deadline it would otherwise wait for.
        EXPECT_LT(Clock::now() - start, std::chrono::minutes(1));
    }
}
