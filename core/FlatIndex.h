#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A hash index of 32-bit values whose keys live elsewhere: the caller gives the hash and
// a test that tells whether a stored value has the key sought. Open addressing with
// linear probing keeps it to eight bytes a slot, so indexing every line of a large file
// costs little memory. The values UINT32_MAX and UINT32_MAX - 1 cannot be stored.
class FlatIndex {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The stored value for which matches(value) holds, or kNone.
    template <class Matches>
    std::uint32_t Find(std::uint64_t hash, Matches matches) const {
        const Slot* slot = Locate(Fold(hash), matches);
        return slot ? slot->value : kNone;
    }

    // Stores value under hash; the caller has made sure that its key is not stored yet.
    void Insert(std::uint64_t hash, std::uint32_t value) {
        if ((used_ + 1) * 2 > slots_.size())
            Rebuild();
        Place(Slot{Fold(hash), value});
        ++used_;
    }

    // Replaces the stored value for which matches(value) holds by replacement, or erases
    // it when replacement is kNone.
    template <class Matches>
    void Replace(std::uint64_t hash, Matches matches, std::uint32_t replacement) {
        if (Slot* slot = const_cast<Slot*>(Locate(Fold(hash), matches)))
            slot->value = replacement == kNone ? kErased : replacement;
    }

  private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    static constexpr std::uint32_t kErased = UINT32_MAX - 1;

    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t value = kEmpty;
    };

    static std::uint32_t Fold(std::uint64_t hash) {
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 33;
        return static_cast<std::uint32_t>(hash);
    }

    static bool Live(const Slot& slot) { return slot.value != kEmpty && slot.value != kErased; }

    template <class Matches>
    const Slot* Locate(std::uint32_t hash, Matches& matches) const {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.value == kEmpty)
                return nullptr;
            if (Live(slot) && slot.hash == hash && matches(slot.value))
                return &slot;
        }
    }

    void Place(const Slot& slot) {
        std::size_t i = slot.hash & mask_;
        while (slots_[i].value != kEmpty)
            i = (i + 1) & mask_;
        slots_[i] = slot;
    }

    // Makes room: at most a quarter full afterwards, erased slots dropped, so that the
    // next rebuild is at least a quarter of the table's inserts away.
    void Rebuild() {
        std::vector<Slot> old;
        old.swap(slots_);
        std::size_t live = 0;
        for (const Slot& slot : old)
            live += Live(slot) ? 1 : 0;
        std::size_t size = 16;
        while ((live + 1) * 4 > size)
            size *= 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        used_ = live;
        for (const Slot& slot : old)
            if (Live(slot))
                Place(slot);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;  // live and erased slots
};
