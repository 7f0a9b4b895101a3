#include "tests/support/ProcessResources.h"

#include <dirent.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NUDGER_SANITIZER_HEAP 1
// From the sanitizers' allocator interface (GCC does not install its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Entries of a /proc directory, without "." and "..". The directory's own descriptor is
// open while it is read; it is left out of the count.
int CountEntries(const char* path) {
    DIR* dir = ::opendir(path);
    if (dir == nullptr)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(dir);
    return count;
}

// A thread that has been joined can still be listed for a moment: join returns once the
// thread has left its code, and the kernel unlists it a little later, later still on a
// loaded machine. The count is taken once it has held for a while (a thread kept alive by
// the code under test holds for ever, so this hides no leak).
int SettledThreadCount() {
    using namespace std::chrono_literals;
    constexpr auto kHeld = 100ms;
    constexpr auto kLongest = 2s;
    const auto start = std::chrono::steady_clock::now();
    int count = CountEntries("/proc/self/task");
    auto since = start;
    for (;;) {
        std::this_thread::sleep_for(2ms);
        const auto now = std::chrono::steady_clock::now();
        const int again = CountEntries("/proc/self/task");
        if (again != count) {
            count = again;
            since = now;
        }
        if (now - since >= kHeld || now - start >= kLongest)
            return count;
    }
}

std::size_t LiveHeapBytes() {
#ifdef NUDGER_SANITIZER_HEAP
    // The sanitizers replace malloc; their allocator knows what is live.
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 covers the main arena only, and the work under test runs on other threads:
    // the totals at the end of malloc_info's report cover every arena.
    char* report = nullptr;
    std::size_t length = 0;
    FILE* out = ::open_memstream(&report, &length);
    if (out == nullptr)
        return 0;
    ::malloc_info(0, out);
    std::fclose(out);
    const std::string text(report, length);
    std::free(report);
    const std::size_t totals = text.rfind("</heap>");
    const auto field = [&](const std::string& tag) -> std::size_t {
        const std::size_t at = text.find(tag, totals == std::string::npos ? 0 : totals);
        if (at == std::string::npos)
            return 0;
        const std::size_t size = text.find("size=\"", at);
        return size == std::string::npos ? 0 : std::strtoull(text.c_str() + size + 6, nullptr, 10);
    };
    // In use = what the arenas hold from the system - their free chunks + own mappings.
    return field("<system type=\"current\"") - field("<total type=\"fast\"") -
           field("<total type=\"rest\"") + field("<total type=\"mmap\"");
#endif
}

std::size_t ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            std::size_t kb = 0;
            fields >> kb;
            return kb;
        }
    }
    return 0;
}

}  // namespace

ProcessResources ProcessResources::Now() {
    ProcessResources now;
    now.descriptors = CountEntries("/proc/self/fd") - 1;  // without opendir's own
    now.threads = SettledThreadCount();
    now.heapBytes = LiveHeapBytes();
    now.residentKb = ResidentKb();
    return now;
}

std::string ProcessResources::Describe() const {
    return "fds " + std::to_string(descriptors) + ", threads " + std::to_string(threads) +
           ", heap " + std::to_string(heapBytes) + " B, rss " + std::to_string(residentKb) + " kB";
}
