// Three threads share one host array the way the window, the status worker and the sweep
// do. Run under ThreadSanitizer by the test command; in the other builds it checks the
// pairing of texts and flags.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "core/HostArray.h"

namespace {

// Each host carries its expected flag in its name ("h<number>:<0|1>"), so a flag written
// to the wrong host is seen at once.
int ExpectedFlag(const tHostInfo& host) {
    const char* colon = std::strchr(host.szHostName, ':');
    return colon ? colon[1] - '0' : -1;
}

}  // namespace

TEST(HostArrayStress, FlagsLandOnTheHostTheyBelongTo) {
    HostArray array;
    for (int i = 0; i < 50; ++i)
        array.Append(MakeHostInfo("h" + std::to_string(i) + ":" + std::to_string(i % 2), "",
                                  "10.0.0." + std::to_string(i), "", ""));

    std::atomic<bool> stop{false};
    std::atomic<int> wrongHost{0};

    std::thread window([&] {
        std::mt19937 rng(1);
        int next = 1000;
        for (int step = 0; step < 20000; ++step) {
            const int count = array.Count();
            const int i = count ? static_cast<int>(rng() % count) : 0;
            switch (rng() % 4) {
                case 0:
                    array.Insert(i, MakeHostInfo("h" + std::to_string(next) + ":" +
                                                     std::to_string(next % 2),
                                                 "", "10.1.0.1", "", ""));
                    ++next;
                    break;
                case 1:
                    if (count > 20) array.Remove(i);
                    break;
                default:
                    if (count) array.Move(i, static_cast<int>(rng() % count));
            }
        }
        stop = true;
    });

    std::thread status([&] {
        while (!stop) {
            const auto entries = array.Entries();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // "Probe" with the texts read, without any lock, then store by identity.
                const int flag = ExpectedFlag(entries[i].host);
                std::this_thread::yield();
                array.SetActive(entries[i].id, flag, static_cast<int>(i));
            }
        }
    });

    std::thread sweep([&] {
        for (int i = 0; i < 500 && !stop; ++i) {
            const std::string ip = "10.2." + std::to_string(i / 250) + "." + std::to_string(i % 250);
            array.AppendUnique(MakeHostInfo("s" + std::to_string(i) + ":1", "", ip, "", "", 1),
                               1 << 20);
            std::this_thread::yield();
        }
    });

    window.join();
    status.join();
    sweep.join();

    for (const tHostInfo& host : array.Snapshot()) {
        // A flag is either untouched (0, or 1 for swept hosts) or the one its host expects.
        if (host.bActive != 0 && host.bActive != ExpectedFlag(host)) ++wrongHost;
    }
    EXPECT_EQ(wrongHost.load(), 0);
}
