/*
 * Turns the three termination signals into a window close. Each handler writes one byte into a
 * non-blocking socket pair, and a QSocketNotifier on the read end calls OnSignal in the window's
 * thread. g_writeFd lets the handler reach the write end and also marks an object as active;
 * g_previous keeps the replaced handlers, index for index with kSignals, for the destructor to
 * restore.
 */
#include "ui/kit/SignalCloser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#include "ui/kit/WindowClose.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, for the handler; -1 while no SignalCloser is active.
std::atomic<int> g_writeFd{-1};
struct sigaction g_previous[3];

void OnTerminationSignal(int /*signo*/) {
    // errno is saved and restored so the write cannot change it under the code the signal
    // interrupted.
    const int saved = errno;
    const int fd = g_writeFd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

SignalCloser::SignalCloser(QWidget* window) : window_(window) {
    // A second object, or a failed socketpair, leaves notifier_ null, so IsActive is false and the
    // destructor does nothing.
    if (g_writeFd.load() >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    g_writeFd.store(fds_[1]);
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalCloser::OnSignal);

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

SignalCloser::~SignalCloser() {
    if (notifier_ == nullptr) {
        return;
    }
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    g_writeFd.store(-1);
    delete notifier_;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void SignalCloser::OnSignal() {
    char buffer[16];
    // Several signals that arrive before this runs leave several bytes; reading until the pipe is
    // empty turns them into a single close.
    while (::read(fds_[0], buffer, sizeof buffer) > 0) {
    }
    CloseWindowAfterItsModals(window_);
}
