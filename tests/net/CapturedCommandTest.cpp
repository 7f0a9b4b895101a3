// Programs whose output is read: lines as they come, the last error line, and the limits
// that end a program that does not end by itself.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/CapturedCommand.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

Command Shell(const std::string& script) {
    return Command{"/bin/sh", {"-c", script}};
}

// True once pid has ended (gone, or a zombie nobody has reaped yet), within 20 s.
bool EndsSoon(pid_t pid) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        if (!std::getline(stat, text))
            return true;
        const std::size_t state = text.rfind(')') + 2;
        if (state < text.size() && (text[state] == 'Z' || text[state] == 'X'))
            return true;
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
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
    // The program goes on only once the sink has had its first line (a file the sink makes),
    // for at most 20 s: a line held until the program's end would come too late.
    TempDir dir;
    const std::string seen = dir.File("seen");
    std::vector<std::string> lines;
    const CapturedRun run = CMD_Capture(Shell("echo one; i=0; while [ ! -e " + seen +
                                              " ] && [ $i -lt 2000 ]; do sleep 0.01; "
                                              "i=$((i+1)); done; [ -e " +
                                              seen + " ] && printf 'two\\nthree' || echo late"),
                                        CaptureLimits{}, [&](std::string_view line) {
                                            lines.emplace_back(line);
                                            if (line == "one")
                                                TempDir::WriteFile(seen, "");
                                            return true;
                                        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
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
    // Each script writes the process ids of its session to pids, none of which ends by itself
    // within the test's life.
    const Case cases[] = {
        // A child that keeps the pipes open must not hold the caller past the deadline.
        {"deadline", {milliseconds(400), milliseconds(0)}, "sleep 3000 & echo $! >>P; sleep 3000"},
        {"quiet", {milliseconds(20000), milliseconds(400)}, "echo one; sleep 3000"},
        {"pipes closed, still running",
         {milliseconds(400), milliseconds(0)},
         "exec >/dev/null 2>&1; sleep 3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string script = "echo $$ >P; " + c.script;
        for (std::size_t at; (at = script.find(">P")) != std::string::npos;)
            script.replace(at + 1, 1, dir.File("pids"));
        const auto start = Clock::now();
        const CapturedRun run = CMD_Capture(Shell(script), c.limits);
        EXPECT_TRUE(run.timedOut);
        EXPECT_EQ(run.exitCode, -1);
        if (c.limits.quietLimit > milliseconds(0)) {
            EXPECT_LT(Clock::now() - start, c.limits.deadline) << "the quiet limit ended it";
        }
        std::istringstream pids(TempDir::ReadFile(dir.File("pids")));
        int count = 0;
        for (pid_t pid; pids >> pid; ++count)
            EXPECT_TRUE(EndsSoon(pid)) << "process " << pid << " of the session still runs";
        EXPECT_GE(count, 1);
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
        const CapturedRun run =
            CMD_Capture(closesAndSleeps, CaptureLimits{std::chrono::minutes(5), milliseconds(300)},
                        [](std::string_view) { return true; });
        EXPECT_TRUE(run.timedOut);
        EXPECT_FALSE(run.stopped);
        // Far below the deadline it would otherwise wait for.
        EXPECT_LT(Clock::now() - start, std::chrono::minutes(1));
    }
}
