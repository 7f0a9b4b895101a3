#include "tests/support/OwnHostsFile.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <thread>

OwnHostsFile::OwnHostsFile(const std::string& hosts) {
    TempDir::WriteFile(dir_.File("hosts"), hosts);
    TempDir::WriteFile(dir_.File("nsswitch.conf"), "passwd: files\ngroup: files\nhosts: files\n");
}

std::string OwnHostsFile::SkipReason() {
    if (::geteuid() != 0)
        return "needs root to lay a hosts file of its own over /etc/hosts";
    return {};
}

void OwnHostsFile::Run(const std::function<void()>& fn) const {
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            // Mounts made in this thread's own mount namespace reach no other thread.
            if (::unshare(CLONE_NEWNS) != 0)
                throw std::runtime_error("unshare(CLONE_NEWNS) failed");
            if (::mount(nullptr, "/", nullptr, MS_SLAVE | MS_REC, nullptr) != 0)
                throw std::runtime_error("cannot make / a slave mount");
            for (const char* name : {"hosts", "nsswitch.conf"}) {
                const std::string target = std::string("/etc/") + name;
                if (::mount(dir_.File(name).c_str(), target.c_str(), nullptr, MS_BIND, nullptr) !=
                    0)
                    throw std::runtime_error("cannot bind a file over " + target);
            }
            fn();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    thread.join();
    if (failure)
        std::rethrow_exception(failure);
}
