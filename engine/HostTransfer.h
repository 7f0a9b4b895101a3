#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/HostInfo.h"
#include "engine/Texts.h"

// Hosts in and out as text, in the clipboard form ("name,comment,address,netmask,mac" a line):
// Copy, Cut and Paste in the window, export and import in nudgerctl.
namespace engine {

enum class ExportEnd {
    None,      // the clipboard: no line feed after the last record
    LineFeed,  // a text file: every record ends with one
};

std::string ExportHosts(const std::vector<tHostInfo>& hosts, ExportEnd end);

enum class ImportLimit {
    // The window's Paste: hosts go in until the list holds MAX_HOST_NUM; the rest is left out.
    UpToTheLimit,
    // nudgerctl import: all of them, or none when they would not all fit.
    AllOrNothing,
};

struct ImportRules {
    // nudgerctl: a host without an address would be lost at once in the settings file (it is
    // never loaded back), so it is refused. The window lists it until it closes.
    bool refuseHostsWithoutAddress = false;
};

struct ImportedHosts {
    std::vector<tHostInfo> hosts;           // to add, in order, none of them active
    std::vector<tHostInfo> withoutAddress;  // refused by the rules (IDS_IP_ADDRESS_NOT_SET)
    bool malformed = false;                 // a malformed record ended the text
    Message malformedReason;                // what was wrong with it, in words
};

// Reads the records of a text up to the first malformed one, each text repaired as text
// from outside (RepairOutsideHost): the one way in of Paste and import alike.
ImportedHosts ReadImportText(std::string_view text, const ImportRules& rules);

// How many of adding new hosts a list of listed hosts takes under maxHosts.
std::size_t HostsThatFit(long long listed, std::size_t adding, long long maxHosts,
                         ImportLimit limit);

// The messages of an import, in the order they are shown: the limit, then the format.
std::vector<Message> ImportMessages(bool overLimit, const ImportedHosts& imported);

}  // namespace engine
