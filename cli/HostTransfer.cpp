// list, export and import: the hosts of the settings file as text.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/SettingsPath.h"
#include "cli/TextColumns.h"
#include "engine/HostTransfer.h"
#include "engine/Json.h"
#include "engine/SettingsStore.h"
#include "engine/Texts.h"

namespace cli {
namespace {

// Pads each column to its widest cell plus two blanks, counted in terminal columns rather than
// bytes, so wide characters still line up. For example, cells "pc" and "office" make the column 6
// wide, and "pc" gets 4 + 2 blanks. The last column is not padded.
std::string ListText(const std::vector<tHostInfo>& hosts) {
    std::vector<std::array<std::string, 6>> rows;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const tHostInfo& h = hosts[i];
        rows.push_back(
            {std::to_string(i), h.szHostName, h.szComment, h.szIpAddr, h.szNetMask, h.szMacAddr});
        // An empty field shows as "-", so each row keeps six visible cells and columns cannot run
        // together.
        for (std::string& cell : rows.back())
            if (cell.empty())
                cell.push_back('-');
    }
    std::array<std::size_t, 6> widths{};
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], TerminalColumns(row[c]));
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size())
                line.append(widths[c] - TerminalColumns(row[c]) + 2, ' ');
        }
        text += line + "\n";
    }
    return text;
}

// One object per host and line, with the same index that SelectHosts accepts as a host name; every
// text is quoted through engine::JsonString.
std::string JsonLines(const std::vector<tHostInfo>& hosts) {
    std::string text;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const tHostInfo& h = hosts[i];
        text += "{\"index\":" + std::to_string(i) +
                ",\"name\":" + engine::JsonString(h.szHostName) +
                ",\"comment\":" + engine::JsonString(h.szComment) +
                ",\"ip\":" + engine::JsonString(h.szIpAddr) +
                ",\"netmask\":" + engine::JsonString(h.szNetMask) +
                ",\"mac\":" + engine::JsonString(h.szMacAddr) + "}\n";
    }
    return text;
}

// The clipboard text form, with the line feed a text file ends with (the reader accepts it).
std::string ClipLines(const std::vector<tHostInfo>& hosts) {
    return engine::ExportHosts(hosts, engine::ExportEnd::LineFeed);
}

// Reads until end of file and retries a read that a signal interrupted (EINTR). Any other error
// gives false, with text holding only what was read before it.
bool ReadAll(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

int RunList(Context& context, const ListArgs& args) {
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsToRead(context, store))
        return kExitFailed;
    // Any format other than clip or json falls back to the aligned table. Data is used so the list
    // appears even with --quiet.
    if (args.format == "clip")
        context.console.Data(ClipLines(store.Hosts()));
    else if (args.format == "json")
        context.console.Data(JsonLines(store.Hosts()));
    else
        context.console.Data(ListText(store.Hosts()));
    return kExitOk;
}

int RunExport(Context& context, const ExportArgs& args) {
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsToRead(context, store))
        return kExitFailed;
    std::vector<tHostInfo> hosts = store.Hosts();
    // Without host names the whole list is exported.
    if (!args.hosts.empty()) {
        const HostSelection selection = SelectHosts(hosts, args.hosts);
        // Every unmatched name is reported before failing, so one run shows all bad names, and
        // nothing is exported then.
        for (const std::string& name : selection.unmatched)
            context.console.Error("no host matches '" + name + "'");
        if (!selection.unmatched.empty())
            return kExitFailed;
        // Hosts are copied in list order, each once, whatever order the names came in.
        std::vector<tHostInfo> chosen;
        for (const int index : selection.indices)
            chosen.push_back(hosts[static_cast<std::size_t>(index)]);
        hosts = std::move(chosen);
    }
    context.console.Data(ClipLines(hosts));
    return kExitOk;
}

int RunImport(Context& context) {
    std::string text;
    if (!ReadAll(STDIN_FILENO, text)) {
        context.console.Error("cannot read standard input");
        return kExitFailed;
    }
    engine::ImportRules rules;
    // Hosts without an IP address come back apart from the rest. Each is refused with its own
    // error, while the other hosts are still stored; the exit status then becomes kExitFailed.
    rules.refuseHostsWithoutAddress = true;
    const engine::ImportedHosts imported = engine::ReadImportText(text, rules);
    int status = kExitOk;
    for (const tHostInfo& host : imported.withoutAddress) {
        context.console.Error(HostLabel(host) + ": " +
                              engine::English(engine::IDS_IP_ADDRESS_NOT_SET) +
                              " The host is not stored.");
        status = kExitFailed;
    }
    // A malformed text is reported and fails the run, yet whatever hosts were read from it are
    // still appended below.
    if (imported.malformed) {
        context.console.Error(engine::EnglishMessage(imported.malformedReason));
        status = kExitFailed;
    }
    const std::vector<tHostInfo>& hosts = imported.hosts;
    // When nothing was imported, the settings file is never opened, and the status gathered so far
    // is returned.
    if (hosts.empty())
        return status;

    engine::SettingsStore store(SettingsPathOf(context));
    const engine::SettingsStore::AppendResult result =
        store.Append(hosts, engine::SettingsStore::AppendRule::Paste);
    if (!result.Succeeded()) {
        context.console.Error(engine::EnglishMessage(result.message));
        return kExitFailed;
    }
    // The notice is no failure, but it goes to standard error so that standard output keeps only
    // the "added" lines.
    if (result.notice)
        context.console.Error(engine::EnglishMessage(result.notice));
    // Added hosts are numbered from result.firstIndex, their position in the list, so the printed
    // number can be passed as a host name to other commands.
    for (std::size_t i = 0; i < result.added.size(); ++i)
        context.console.Out("added " + std::to_string(result.firstIndex + static_cast<int>(i)) +
                            "  " + HostLabel(result.added[i]));
    return status;
}

}  // namespace cli
