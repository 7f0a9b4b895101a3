#include "net/ProcessPrivileges.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "tests/support/ProcessCapabilities.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::uint64_t kRaw = CapabilityMask(CAP_NET_RAW);
constexpr std::uint64_t kAdmin = CapabilityMask(CAP_SYS_ADMIN);
constexpr uid_t kNobody = 65534;

TEST(ProcessPrivileges, OnlyAUserOtherThanRootHasSomethingToGiveUp) {
    struct Case {
        uid_t realUid;
        CapabilitySets held;
        bool holds;
    };
    const Case cases[] = {
        {1000, {}, false},
        {1000, {kRaw, kRaw, 0}, true},
        {1000, {0, kRaw, 0}, true},  // permitted only: could raise it again at any time
        {1000, {0, 0, kRaw}, true},  // inheritable only: would reach a started program
        {0, {kRaw | kAdmin, kRaw | kAdmin, kRaw}, false},
        {0, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsForeignPrivilege(c.realUid, c.held), c.holds)
            << "uid " << c.realUid << " permitted " << c.held.permitted << " inheritable "
            << c.held.inheritable;
    }
}

TEST(ProcessPrivileges, NarrowingKeepsOnlyWhatIsAskedAndNothingInheritable) {
    struct Case {
        CapabilitySets held;
        std::uint64_t keep;
        CapabilitySets narrowed;
    };
    const Case cases[] = {
        {{kRaw | kAdmin, kRaw | kAdmin, kRaw | kAdmin}, 0, {}},
        {{kRaw | kAdmin, kRaw | kAdmin, kRaw | kAdmin}, kRaw, {kRaw, kRaw, 0}},
        // A capability that is permitted but not effective stays not effective.
        {{kAdmin, kRaw | kAdmin, 0}, kRaw, {0, kRaw, 0}},
        // Keeping what is not held grants nothing.
        {{kAdmin, kAdmin, 0}, kRaw, {}},
    };
    for (const Case& c : cases) {
        const CapabilitySets narrowed = NarrowedTo(c.held, c.keep);
        EXPECT_EQ(narrowed.effective, c.narrowed.effective) << "keep " << c.keep;
        EXPECT_EQ(narrowed.permitted, c.narrowed.permitted) << "keep " << c.keep;
        EXPECT_EQ(narrowed.inheritable, c.narrowed.inheritable) << "keep " << c.keep;
    }
}

// RestrictCapabilities in a child process that a capability-granting wrapper would have
// left behind: a user other than root holding every capability root had, CAP_NET_RAW also
// inheritable and ambient (so programs it starts would receive it). The child reports the
// outcome and its sets as /proc/self/status shows them afterwards.
struct Restriction {
    enum class Start { UserWithEverything, UserWithNothing, Root };
    Start start;
    bool secondThread = false;
    std::uint64_t keep = 0;
};

struct Reported {
    int outcome = -1;
    int error = 0;
    std::optional<StatusCapabilities> sets;
};

bool BecomeUserKeepingCapabilities(bool keep) {
    if (keep && ::prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) != 0)
        return false;
    if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0)
        return false;
    if (!keep)
        return true;
    // The uid change emptied the effective set; make it what a file capability would.
    auto sets = ReadCapabilities();
    if (!sets)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    for (int word = 0; word < 2; ++word) {
        data[word].permitted = static_cast<std::uint32_t>(sets->permitted >> (32 * word));
        data[word].effective = data[word].permitted;
    }
    data[CAP_NET_RAW / 32].inheritable = 1u << (CAP_NET_RAW % 32);
    if (::syscall(SYS_capset, &header, data) != 0)
        return false;
    return ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_NET_RAW, 0, 0) == 0;
}

// The report goes through a pipe: a child that gave everything up may write nowhere else.
Reported RunRestriction(const Restriction& how) {
    int reportFds[2] = {-1, -1};
    if (::pipe(reportFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(reportFds[0]);
        bool ready = true;
        if (how.start != Restriction::Start::Root)
            ready =
                BecomeUserKeepingCapabilities(how.start == Restriction::Start::UserWithEverything);
        int threadFds[2] = {-1, -1};
        std::thread second;
        if (ready && how.secondThread && ::pipe(threadFds) == 0) {
            second = std::thread([fd = threadFds[0]] {
                char byte = 0;
                [[maybe_unused]] const ssize_t n = ::read(fd, &byte, 1);
            });
        }
        std::string text = "not ready\n";
        if (ready) {
            const PrivilegeChange change = RestrictCapabilities(how.keep);
            text = std::to_string(static_cast<int>(change.outcome)) + " " +
                   std::to_string(change.error) + "\n" + TempDir::ReadFile("/proc/self/status");
        }
        if (second.joinable()) {
            ::close(threadFds[1]);
            second.join();
        }
        const bool written =
            ::write(reportFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 2);
    }
    ::close(reportFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reportFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(reportFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Reported reported;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.starts_with("not ready"))
        return reported;
    reported.outcome = std::stoi(text);
    reported.error = std::stoi(text.substr(text.find(' ') + 1));
    reported.sets = ParseStatusCapabilities(text);
    return reported;
}

class ProcessPrivilegesRestrict : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to become another user with capabilities";
        rootSets_ = ParseStatusCapabilities(TempDir::ReadFile("/proc/self/status"));
        ASSERT_TRUE(rootSets_);
        if ((rootSets_->permitted & kRaw) == 0)
            GTEST_SKIP() << "this root holds no CAP_NET_RAW";
    }

    std::optional<StatusCapabilities> rootSets_;
};

TEST_F(ProcessPrivilegesRestrict, AUserGivesUpWhatItWasGivenAndPassesNothingOn) {
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer's runtime starts a thread of its own in a forked child, so the
    // one-thread rule rightly refuses there.
    GTEST_SKIP() << "a forked child of a thread-sanitized process has two threads";
#endif
    using Start = Restriction::Start;
    using Outcome = PrivilegeChange::Outcome;
    struct Case {
        const char* name;
        Restriction how;
        Outcome outcome;
        std::uint64_t permitted;  // effective alike; inheritable and ambient empty
    };
    const Case cases[] = {
        {"everything goes", {Start::UserWithEverything, false, 0}, Outcome::Narrowed, 0},
        {"raw sockets stay", {Start::UserWithEverything, false, kRaw}, Outcome::Narrowed, kRaw},
        {"nothing held", {Start::UserWithNothing, false, kRaw}, Outcome::Kept, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reported reported = RunRestriction(c.how);
        ASSERT_TRUE(reported.sets) << "the child could not prepare or report";
        EXPECT_EQ(reported.outcome, static_cast<int>(c.outcome));
        EXPECT_EQ(reported.error, 0);
        const StatusCapabilities expected{0, c.permitted, c.permitted, 0};
        EXPECT_EQ(*reported.sets, expected) << Describe(*reported.sets);
    }
}

TEST_F(ProcessPrivilegesRestrict, RootKeepsWhatItHolds) {
    const Reported reported = RunRestriction({Restriction::Start::Root, false, 0});
    ASSERT_TRUE(reported.sets);
    EXPECT_EQ(reported.outcome, static_cast<int>(PrivilegeChange::Outcome::Kept));
    EXPECT_EQ(*reported.sets, *rootSets_) << Describe(*reported.sets);
}

// Capabilities belong to threads: giving them up on one thread would leave the other
// privileged while the call said they were gone.
TEST_F(ProcessPrivilegesRestrict, RefusesWhileAnotherThreadRuns) {
    const Reported reported = RunRestriction({Restriction::Start::UserWithEverything, true, 0});
    ASSERT_TRUE(reported.sets);
    EXPECT_EQ(reported.outcome, static_cast<int>(PrivilegeChange::Outcome::Failed));
    EXPECT_EQ(reported.error, EBUSY);
    EXPECT_EQ(reported.sets->permitted, rootSets_->permitted) << Describe(*reported.sets);
    EXPECT_EQ(reported.sets->ambient, kRaw) << Describe(*reported.sets);
}

}  // namespace
