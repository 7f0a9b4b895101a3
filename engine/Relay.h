#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// The [RELAY] section of the settings file: one line per subnet that is reached through a
// machine inside it, "CIDR=destination", e.g. "10.20.0.0/16=admin@relay-a:2222". A wake or
// sweep of an address in such a subnet runs nudgerctl on that machine over OpenSSH.
namespace engine {

inline constexpr const char* kRelaySection = "RELAY";

// An OpenSSH destination as ssh takes it, with the port split off.
struct RelayDestination {
    std::string target;                 // "user@host" or "host"
    std::optional<std::uint16_t> port;  // from "host:port"

    std::string Text() const;  // as the settings line wrote it
    friend bool operator==(const RelayDestination&, const RelayDestination&) = default;
};

struct RelayRoute {
    std::uint32_t network = 0;  // host order, host bits cleared
    std::uint32_t netmask = 0;
    int prefixLength = 0;
    RelayDestination destination;
};

class RelayTable {
  public:
    // The route whose subnet holds the address, the longest prefix first; none when the
    // address is reached directly.
    const RelayRoute* For(std::uint32_t address) const;
    // The route of an address text; none for a text that is not an address.
    const RelayRoute* For(std::string_view addressText) const;

    bool Empty() const { return routes_.empty(); }
    const std::vector<RelayRoute>& Routes() const { return routes_; }  // in file order
    // One line for each line of the section that was ignored, saying why.
    const std::vector<std::string>& Problems() const { return problems_; }

    void Add(RelayRoute route) { routes_.push_back(std::move(route)); }
    void AddProblem(std::string problem) { problems_.push_back(std::move(problem)); }

  private:
    std::vector<RelayRoute> routes_;
    std::vector<std::string> problems_;
};

// "user@host" or "user@host:port". None for a text ssh would not take as one destination:
// empty, starting with '-' (ssh would read an option), with blanks or control characters,
// or with a port that is not 1..65535.
std::optional<RelayDestination> ParseRelayDestination(std::string_view text);

// "a.b.c.d/n": the network and its prefix length (0..32). The address must be the
// network itself (no host bits), so that a typo does not silently widen a subnet.
struct Cidr {
    std::uint32_t network = 0;
    int prefixLength = 0;
};
std::optional<Cidr> ParseCidr(std::string_view text);

// The lines of the [RELAY] section of a settings file, read as every other section is,
// blank lines and comments left out, in file order.
std::vector<std::string> RelaySectionLines(const IniFile& ini);

// The table of those lines; a line that does not parse is left out and named in Problems().
RelayTable ParseRelayLines(const std::vector<std::string>& lines);

// The relay table of a settings file (empty for a missing or unreadable one).
RelayTable LoadRelayTable(const std::string& settingsPath);

// The relay table of a settings file, kept between uses and read again only when the file
// changed (another inode, size or modification time): the window asks at every wake and
// sweep, so that a relay added to the file counts without a restart.
class RelayTableFile {
  public:
    const RelayTable& Current(const std::string& settingsPath);

  private:
    struct Stamp {
        std::string path;
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, modifiedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp StampOf(const std::string& path);

    std::optional<Stamp> loaded_;
    RelayTable table_;
};

}  // namespace engine
