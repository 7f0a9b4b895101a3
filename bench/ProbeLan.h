#pragma once

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/TestLan.h"

// The namespace LAN of the probe comparisons: the test LAN, and around its client (which
// has 10.77.7.254/21 instead of its /8 address)
//   on-link 10.77.0.0/22 (part of the client's /21): alpha
//     answers 10.77.0.10, .20, ... .100 and beta, which ignores echo, holds 10.77.2.10 ...
//     .100; every other address is silent and its ARP goes unanswered;
//   on-link 10.90.0.0/16 (the client has 10.90.255.254/16): alpha holds 10.90.N.10 and
//     beta 10.90.N.20 for N = 0, 25, ... 225: 20 present in 65,534, and the client;
//   routed 10.78.0.0/22 through alpha, which forwards it into a blackhole route (drops it
//     without a word) but answers 10.78.0.10 ... .100 and 10.78.2.10 ... .100 itself.
// Built on first use; nullptr, with the benchmark marked skipped, where no LAN can be built.
const TestLan* ProbeComparisonLan(benchmark::State& state);

inline constexpr const char* kOnLinkFirst = "10.77.0.1";
inline constexpr const char* kRoutedFirst = "10.78.0.1";
inline constexpr const char* kSlash22Netmask = "255.255.252.0";
inline constexpr int kSlash22Hosts = 1022;

// count consecutive addresses from first.
std::vector<std::string> AddressRange(const std::string& first, int count);
// Whether a machine holds the address in this LAN (beta's ignore echo requests).
bool AnswersInProbeLan(const std::string& address);
// The addresses of the list that a machine holds.
std::set<std::string> AnsweringAmong(const std::vector<std::string>& addresses);

inline constexpr const char* kWideOnLinkFirst = "10.90.0.1";
inline constexpr int kSlash16Hosts = 65534;
// A settings file holding one host per address (netmask /22) after the [SETTING] lines;
// it stays until the process ends.
std::string HostListSettings(const std::vector<std::string>& addresses,
                             const std::string& settingLines);
// A file listing the addresses one a line, for tools that read targets from a file.
std::string TargetFile(const std::vector<std::string>& addresses);
