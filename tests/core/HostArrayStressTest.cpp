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
std::string Label(char kind, int number, int flag) {
    std::string label(1, kind);
    label += std::to_string(number);
    label += ':';
    label += static_cast<char>('0' + flag);
    return label;
}

std::string Address(int a, int b, int c) {
    std::string text = "10.";
    text += std::to_string(a);
    text += '.';
    text += std::to_string(b);
    text += '.';
    text += std::to_string(c);
    return text;
}

int ExpectedFlag(const tHostInfo& host) {
    const char* colon = std::strchr(host.szHostName, ':');
    return colon ? colon[1] - '0' : -1;
}

}  // namespace

TEST(HostArrayStress, FlagsLandOnTheHostTheyBelongTo) {
    HostArray array;
    for (int i = 0; i < 50; ++i)
        array.Append(MakeHostInfo(Label('h', i, i % 2), "", Address(0, 0, i), "", ""));

    std::atomic<bool> stop{false};
    std::atomic<int> wrongHost{0};
    std::atomic<int> tornReads{0};

    std::thread window([&] {
        std::mt19937 rng(1);
        int next = 1000;
        for (int step = 0; step < 20000; ++step) {
            const int count = array.Count();
            const int i = count ? static_cast<int>(rng() % count) : 0;
            switch (rng() % 5) {
                case 0:
                    array.Insert(i,
                                 MakeHostInfo(Label('h', next, next % 2), "", "10.1.0.1", "", ""));
                    ++next;
                    break;
                case 1:
                    if (count > 20)
                        array.Remove(i);
                    break;
                case 3:
                    // A cell as the list paints it: one field read in place, under the lock.
                    array.ReadAt(i, [&](const tHostInfo& host) {
                        if (ExpectedFlag(host) < 0)
                            ++tornReads;
                    });
                    break;
                default:
                    if (count)
                        array.Move(i, static_cast<int>(rng() % count));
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
            array.AppendUnique(
                MakeHostInfo(Label('s', i, 1), "", Address(2, i / 250, i % 250), "", "", 1),
                1 << 20);
            std::this_thread::yield();
        }
    });

    window.join();
    status.join();
    sweep.join();

    for (const tHostInfo& host : array.Snapshot()) {
        // A flag is either untouched (0, or 1 for swept hosts) or the one its host expects.
        if (host.bActive != 0 && host.bActive != ExpectedFlag(host))
            ++wrongHost;
    }
    EXPECT_EQ(wrongHost.load(), 0);
    EXPECT_EQ(tornReads.load(), 0);
}
