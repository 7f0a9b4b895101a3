#pragma once

#include <functional>

// Runs round a few times (what stays for the process's life gets loaded: name service
// modules, the resolver's configuration, thread-local buffers, caches), counts descriptors,
// threads and live heap, runs it rounds times more, and expects the same counts, the heap
// within a few kilobytes. settle (when given) runs before each count, e.g. to let pending
// events be handled; the last count is taken again (settled again) for up to 10 s while it
// still differs, as the last rounds wind down. The counts are printed, for the record.
void ExpectResourcesFlat(const char* what, int rounds, const std::function<void()>& round,
                         const std::function<void()>& settle = {});
