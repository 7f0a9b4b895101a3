/*
 * Unit tests for HostArray, one operation at a time. Edits by index keep the order of the other
 * hosts and refuse any index outside the array. Append returns an id that stays with its host
 * through moves, removals and replacements, and flags are stored by that id rather than by
 * position. The helpers build hosts that differ only in name and address text, and read the order
 * back as one string of names. AppendUnique and SetActiveFor are checked for the cases where they
 * decline to add or to store.
 */
#include "core/HostArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every other text is left empty and the address defaults to one shared value, so hosts made
// without an ip all have the same address text.
tHostInfo Host(const std::string& name, const std::string& ip = "10.0.0.1") {
    return MakeHostInfo(name, "", ip, "", "");
}

// Joins the names in array order, so with one-letter names "abcd" means a, b, c, d.
std::string Names(const HostArray& array) {
    std::string names;
    for (const tHostInfo& h : array.Snapshot())
        names += h.szHostName;
    return names;
}

}  // namespace

TEST(HostArray, InsertAppendRemoveMoveKeepOrder) {
    HostArray array;
    array.Append(Host("a"));
    array.Append(Host("c"));
    ASSERT_TRUE(array.Insert(1, Host("b")));
    ASSERT_TRUE(array.Insert(3, Host("d")));  // at the end
    EXPECT_EQ(Names(array), "abcd");
    // Move takes the host out and puts it at the target index: a moved from 0 to 3 in abcd gives
    // bcda, and moved back from 3 to 1 gives bacd.
    ASSERT_TRUE(array.Move(0, 3));
    EXPECT_EQ(Names(array), "bcda");
    ASSERT_TRUE(array.Move(3, 1));
    EXPECT_EQ(Names(array), "bacd");
    ASSERT_TRUE(array.Remove(0));
    EXPECT_EQ(Names(array), "acd");
    ASSERT_TRUE(array.Replace(1, Host("x")));
    EXPECT_EQ(Names(array), "axd");
    EXPECT_EQ(array.Count(), 3);
}

TEST(HostArray, RefusesIndicesOutsideTheArray) {
    HostArray array;
    EXPECT_FALSE(array.At(0));
    EXPECT_FALSE(array.Remove(0));
    // Insert takes an index up to Count, as the insert at 3 above shows, so 1 is refused only
    // because the array is empty.
    EXPECT_FALSE(array.Insert(1, Host("a")));
    EXPECT_FALSE(array.Insert(-1, Host("a")));
    array.Append(Host("a"));
    // With one host, 1 is past the end for every call here, including Move's target, which must
    // name an existing slot.
    for (int bad : {-1, 1, 1000}) {
        EXPECT_FALSE(array.At(bad)) << bad;
        EXPECT_FALSE(array.Replace(bad, Host("b"))) << bad;
        EXPECT_FALSE(array.Remove(bad)) << bad;
        EXPECT_FALSE(array.Move(0, bad)) << bad;
        EXPECT_FALSE(array.SetActiveAt(bad, 1)) << bad;
        // A refused ReadAt must not run its callback at all.
        EXPECT_FALSE(array.ReadAt(bad, [](const tHostInfo&) { ADD_FAILURE() << "read run"; }))
            << bad;
    }
    std::string read;
    EXPECT_TRUE(array.ReadAt(0, [&](const tHostInfo& host) { read = host.szHostName; }));
    EXPECT_EQ(read, "a");
    EXPECT_EQ(Names(array), "a");
    // An insert with a limit the array already holds is refused too; one below it is not.
    EXPECT_FALSE(array.Insert(0, Host("b"), 1));
    EXPECT_TRUE(array.Insert(0, Host("b"), 2));
    EXPECT_EQ(Names(array), "ba");
}

TEST(HostArray, ActiveFlagFollowsTheHostThroughMovesAndRemovals) {
    HostArray array;
    // After the edits below the order is a, c, b, then c, b, then n, c, b.
    const auto a = array.Append(Host("a"));
    const auto b = array.Append(Host("b"));
    const auto c = array.Append(Host("c"));
    // A worker read b at index 1; meanwhile the window moves and removes around it.
    ASSERT_TRUE(array.Move(1, 2));
    ASSERT_TRUE(array.Remove(0));
    ASSERT_TRUE(array.Insert(0, Host("n")));
    // The hint 1 now points at c, yet the write lands on b at index 2; the id decides, not the
    // hint.
    EXPECT_TRUE(array.SetActive(b, 1, /*indexHint=*/1));
    EXPECT_FALSE(array.SetActive(a, 1, 0));  // removed: nothing is written
    EXPECT_TRUE(array.SetActive(c, 0, 99));  // a hint outside the array still finds it
    const auto hosts = array.Snapshot();
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_STREQ(hosts[2].szHostName, "b");
    EXPECT_EQ(hosts[2].bActive, 1);
    EXPECT_EQ(hosts[0].bActive, 0);
    EXPECT_EQ(hosts[1].bActive, 0);
}

TEST(HostArray, ReplaceKeepsTheIdentity) {
    HostArray array;
    const auto id = array.Append(Host("a"));
    // Replace swaps the contents but keeps the id, so the old id reaches the new host.
    ASSERT_TRUE(array.Replace(0, Host("z")));
    EXPECT_TRUE(array.SetActive(id, 1));
    EXPECT_EQ(array.At(0)->bActive, 1);
    EXPECT_STREQ(array.Find(id)->szHostName, "z");
}

TEST(HostArray, AppendUniqueComparesAddressTextExactlyAndStopsAtTheLimit) {
    HostArray array;
    array.Append(Host("a", "10.0.0.10 "));
    EXPECT_EQ(array.AppendUnique(Host("b", "10.0.0.10"), 10), HostArray::AppendResult::Added);
    EXPECT_EQ(array.AppendUnique(Host("c", "10.0.0.10"), 10), HostArray::AppendResult::Duplicate);
    // The limit is the largest count allowed: with two hosts held, limit 2 gives Full and limit 3
    // admits a third.
    EXPECT_EQ(array.AppendUnique(Host("d", "10.0.0.11"), 2), HostArray::AppendResult::Full);
    EXPECT_EQ(array.AppendUnique(Host("d", "10.0.0.11"), 3), HostArray::AppendResult::Added);
    EXPECT_EQ(Names(array), "abd");
}

TEST(HostArray, AnswerForTextsEditedDuringTheProbeIsDropped) {
    HostArray array;
    array.Append(Host("a", "10.0.0.1"));
    const auto probed = *array.EntryAt(0);
    // The window edits the address while the probe runs; a name-only edit keeps the answer.
    ASSERT_TRUE(array.Replace(0, Host("a", "10.0.0.2")));
    // The address now differs from the probed copy, so the answer is dropped and the flag stays 0.
    EXPECT_FALSE(array.SetActiveFor(probed.id, probed.host, 1, 0));
    EXPECT_EQ(array.At(0)->bActive, 0);
    ASSERT_TRUE(array.Replace(0, Host("renamed", "10.0.0.1")));
    // Only the name changed, so the answer for the probed address is kept.
    EXPECT_TRUE(array.SetActiveFor(probed.id, probed.host, 1, 0));
    EXPECT_EQ(array.At(0)->bActive, 1);
}
