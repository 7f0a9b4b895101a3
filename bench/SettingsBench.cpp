// The settings file at start and at close with a large host list: the read of the file and
// the hosts, and the full save that replaces it on disk (flushed, so the disk's cost is in).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/HostArray.h"
#include "core/Settings.h"
#include "tests/support/TempDir.h"

namespace {

// Texts of realistic length: a fully qualified name and a comment people would write.
std::vector<tHostInfo> MakeHosts(int count) {
    static const char* const kRooms[] = {"Lab", "Office", "Server room", "Workshop"};
    static const char* const kOwners[] = {"Tanaka", "Garcia", "Schmidt", "Okafor", "Lindqvist"};
    std::vector<tHostInfo> hosts;
    hosts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int a = (i >> 8) & 0xFF;
        const int b = i & 0xFF;
        char mac[18];
        std::snprintf(mac, sizeof mac, "00:1A:2B:3C:%02X:%02X", a, b);
        char name[64];
        std::snprintf(name, sizeof name, "ws-%05d.corp.example.net", i);
        char comment[128];
        std::snprintf(comment, sizeof comment, "%s %d, rack %d, %s", kRooms[i % 4], 100 + i % 37,
                      i % 12, kOwners[i % 5]);
        hosts.push_back(MakeHostInfo(name, comment,
                                     "10." + std::to_string(a) + "." + std::to_string(b) + ".10",
                                     "255.255.255.0", mac));
    }
    return hosts;
}

struct SettingsFile {
    TempDir dir;
    std::string path;
    std::vector<tHostInfo> hosts;
    Options options;

    explicit SettingsFile(int count) : path(dir.File("nudger.ini")), hosts(MakeHosts(count)) {
        options.MAX_HOST_NUM = 65535;
        IniFile ini;
        SaveSettings(ini, options, 0, WindowRect{10, 10, 800, 600}, ColumnWidths{}, hosts);
        ini.Save(path);
    }
};

// What the start does: read the file, the options and the hosts.
int LoadAll(const std::string& path, IniFile& ini, HostArray& hosts) {
    ini = IniFile::Load(path);
    Options options;
    ColumnWidths widths;
    LoadSettings(ini, options, widths);
    const int count = LoadHosts(ini, options, hosts);
    benchmark::DoNotOptimize(LoadDefaultHost(ini, count));
    return count;
}

// What the close does, with the list changed so that every host section is rewritten: the
// first host moved to the end shifts every other host down by one section.
bool SaveAll(const std::string& path, IniFile& ini, const HostArray& hosts,
             const Options& options) {
    std::vector<tHostInfo> list = hosts.Snapshot();
    std::rotate(list.begin(), list.begin() + 1, list.end());
    SaveSettings(ini, options, 0, WindowRect{10, 10, 800, 600}, ColumnWidths{}, list);
    return ini.Save(path);
}

void Report(benchmark::State& state, const SettingsFile& file) {
    const auto size = static_cast<int64_t>(TempDir::ReadFile(file.path).size());
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    state.counters["hosts"] = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_SettingsLoad(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        HostArray hosts;
        if (LoadAll(file.path, ini, hosts) != state.range(0)) {
            state.SkipWithError("hosts missing after load");
            break;
        }
    }
    Report(state, file);
}

void BM_SettingsSave(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        IniFile ini;
        HostArray hosts;
        LoadAll(file.path, ini, hosts);
        state.ResumeTiming();
        if (!SaveAll(file.path, ini, hosts, file.options)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    Report(state, file);
}

// Start and close together: the figure the size goal is about.
void BM_SettingsLoadAndSave(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        HostArray hosts;
        if (LoadAll(file.path, ini, hosts) != state.range(0) ||
            !SaveAll(file.path, ini, hosts, file.options)) {
            state.SkipWithError("load or save failed");
            break;
        }
    }
    Report(state, file);
}

}  // namespace

BENCHMARK(BM_SettingsLoad)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsSave)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLoadAndSave)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
