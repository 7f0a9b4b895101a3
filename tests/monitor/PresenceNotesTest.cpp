// The notes of what answered each host: a note speaks only for the address and the state
// it was taken with, notes of removed hosts do not pile up, and the worker's stores and the
// window's reads may meet.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/HostArray.h"
#include "core/HostInfo.h"
#include "monitor/PresenceFlag.h"
#include "monitor/PresenceNotes.h"

namespace {

PresenceAnswer Answer(PresenceState state, std::uint16_t port = 0) {
    PresenceAnswer answer;
    answer.state = state;
    answer.by = port != 0 ? PresenceSource::Tcp : PresenceSource::None;
    answer.port = port;
    return answer;
}

TEST(PresenceNotes, ANoteSpeaksForItsAddressAndItsState) {
    HostArray hosts;
    const HostArray::HostId id = hosts.Append(MakeHostInfo("a", "", "10.0.0.1", "", "", kFlagUp));
    PresenceNotes notes;
    const auto at = std::chrono::system_clock::now();
    notes.Store(id, "10.0.0.1", Answer(PresenceState::Up, 445), at);
    const auto found = notes.Find(id, *hosts.Find(id));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->answer.port, 445);
    EXPECT_EQ(found->at, at);

    struct Case {
        const char* address;
        int32_t flag;
        bool found;
    } cases[] = {
        {"10.0.0.1", kFlagUp, true},
        {"10.0.0.2", kFlagUp, false},    // the address was edited since
        {"10.0.0.1", kFlagDown, false},  // the answer was dropped, or a later one differs
        {"10.0.0.1", kFlagSilent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address + std::string(" ") + std::to_string(c.flag));
        EXPECT_EQ(notes.Find(id, MakeHostInfo("a", "", c.address, "", "", c.flag)).has_value(),
                  c.found);
    }
    EXPECT_FALSE(notes.Find(id + 1, *hosts.Find(id)).has_value());
}

TEST(PresenceNotes, NotesOfRemovedHostsAreDroppedOnceTheyOutnumberTheListed) {
    HostArray hosts;
    const HostArray::HostId kept = hosts.Append(MakeHostInfo("k", "", "10.0.0.1", "", ""));
    PresenceNotes notes;
    const auto at = std::chrono::system_clock::now();
    notes.Store(kept, "10.0.0.1", Answer(PresenceState::Down), at);
    HostArray::HostId last = 0;
    for (int i = 0; i < 100; ++i) {
        last = hosts.Append(MakeHostInfo("r", "", "10.0.0.2", "", ""));
        notes.Store(last, "10.0.0.2", Answer(PresenceState::Down), at);
        hosts.Remove(1);
        notes.Prune(hosts);
    }
    EXPECT_TRUE(notes.Find(kept, *hosts.Find(kept)).has_value());
    // At most a bounded number of stale notes remain; the last one may be among them.
    int stale = 0;
    for (HostArray::HostId id = kept + 1; id <= last; ++id)
        stale += notes.Find(id, MakeHostInfo("r", "", "10.0.0.2", "", "")).has_value() ? 1 : 0;
    EXPECT_LE(stale, 2 * hosts.Count() + 16);
}

TEST(PresenceNotes, StoresOnOneThreadAndReadsOnAnother) {
    HostArray hosts;
    std::vector<HostArray::HostId> ids;
    for (int i = 0; i < 64; ++i)
        ids.push_back(hosts.Append(MakeHostInfo("h", "", "10.0.0.1", "", "", kFlagUp)));
    PresenceNotes notes;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int round = 0; round < 200; ++round)
            for (const HostArray::HostId id : ids) {
                notes.Store(id, "10.0.0.1", Answer(PresenceState::Up, 22),
                            std::chrono::system_clock::now());
                notes.Prune(hosts);
            }
        done = true;
    });
    // A note read while another is stored is whole: the one stored, never a torn copy.
    while (!done.load()) {
        for (const HostArray::HostId id : ids) {
            if (const auto note = notes.Find(id, *hosts.Find(id))) {
                ASSERT_EQ(note->answer.port, 22);
            }
        }
    }
    worker.join();
    for (const HostArray::HostId id : ids)
        EXPECT_TRUE(notes.Find(id, *hosts.Find(id)).has_value());
}

}  // namespace
