#pragma once

// The main window run inside the client of a namespace LAN: the window thread, and so the
// workers it starts, live in the client's network namespace and see its hosts file.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "tests/support/TestLan.h"
#include "tests/ui/StatusPassCounter.h"
#include "tests/ui/UiTest.h"

// Moves the calling (window) thread into a LAN machine for the object's life and back.
class ScopedThreadInLan {
  public:
    explicit ScopedThreadInLan(const std::string& ns) {
        net_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        mnt_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (net_ < 0 || mnt_ < 0) {
            throw std::runtime_error("cannot open the thread's namespaces");
        }
        EnterNamespace(ns, true);
    }
    ~ScopedThreadInLan() {
        struct stat before {};
        struct stat now {};
        if (::fstat(mnt_, &before) == 0 && ::stat("/proc/thread-self/ns/mnt", &now) == 0 &&
            before.st_ino != now.st_ino) {
            // Threads started meanwhile share this thread's file system state, which a
            // change of mount namespace needs to itself.
            [[maybe_unused]] const int own = ::unshare(CLONE_FS);
            [[maybe_unused]] const int backMnt = ::setns(mnt_, CLONE_NEWNS);
        }
        [[maybe_unused]] const int backNet = ::setns(net_, CLONE_NEWNET);
        ::close(mnt_);
        ::close(net_);
    }
    ScopedThreadInLan(const ScopedThreadInLan&) = delete;
    ScopedThreadInLan& operator=(const ScopedThreadInLan&) = delete;

  private:
    int net_ = -1;
    int mnt_ = -1;
};

// Handles events until done() holds or the time is up; the result is done().
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return done();
}

// Handles events for a while.
inline void RunEventsFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
}

// A main window test in the LAN: skipped with the reason when the LAN cannot be built. The
// window closes (and its workers end) before the thread leaves the LAN.
class LanWindowTest : public DlgTest {
  protected:
    void SetUp() override {
        DlgTest::SetUp();
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan = std::make_unique<TestLan>();
        inClient = std::make_unique<ScopedThreadInLan>(lan->Client().ns);
    }
    void TearDown() override {
        DlgTest::TearDown();
        inClient.reset();
        lan.reset();
    }

    // A [HOST_i] section.
    static std::string Host(int i, const std::string& name, const std::string& ip,
                            const std::string& mask = TestLan::kNetmask) {
        return "[HOST_" + std::to_string(i) + "]\nHOST_NAME=" + name + "\nCOMMENT=\nIP_ADDR=" + ip +
               "\nNET_MASK=" + mask + "\nMAC_ADDR=\n";
    }

    std::unique_ptr<TestLan> lan;
    std::unique_ptr<ScopedThreadInLan> inClient;
};
