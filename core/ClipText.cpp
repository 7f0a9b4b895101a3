#include "core/ClipText.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "core/base/Address.h"

namespace {

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

void AppendRecord(std::string& out, const tHostInfo& host) {
    out += FieldText(host.szHostName);
    out += ',';
    out += FieldText(host.szComment);
    out += ',';
    out += FieldText(host.szIpAddr);
    out += ',';
    out += FieldText(host.szNetMask);
    out += ',';
    out += FieldText(host.szMacAddr);
}

std::size_t RecordLength(const tHostInfo& host) {
    return FieldText(host.szHostName).size() + FieldText(host.szComment).size() +
           FieldText(host.szIpAddr).size() + FieldText(host.szNetMask).size() +
           FieldText(host.szMacAddr).size() + 4;
}

bool HasLineBreak(std::string_view field) {
    // A plain loop: find_first_of calls memchr once per character.
    return std::any_of(field.begin(), field.end(),
                       [](char ch) { return ch == '\r' || ch == '\n'; });
}

// An address or netmask field: empty, or an address other than all ones, never so long
// that it would not fit its field of the record.
bool AddressFieldFits(std::string_view field) {
    if (field.empty())
        return true;
    if (field.size() > kAddressMax || HasLineBreak(field))
        return false;
    return NET_ParseIPv4(field) != kAddressNone;
}

// The MAC field may end in the carriage return of a CRLF line end; nowhere else may it
// hold one, since the settings file could not keep it.
bool MacFieldFits(std::string_view field) {
    if (field.size() > kAddressMax)
        return false;
    std::string_view body = field;
    if (!body.empty() && body.back() == '\r')
        body.remove_suffix(1);
    if (body.find('\r') != std::string_view::npos)
        return false;
    MacBytes mac;
    return NET_ParseMacText(field, mac) == 0;
}

template <std::size_t N>
void StoreField(char (&field)[N], std::string_view text) {
    // Lengths are checked before, so the text goes in whole, byte for byte; the record
    // is zeroed, so the NUL is there already.
    if (!text.empty())
        std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Reads comma-separated fields from a text; every search may run on over line feeds.
class RecordReader {
  public:
    explicit RecordReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }

    // The text from the current position up to the next comma, and moves past that comma.
    // False when no comma follows.
    bool TakeUpToComma(std::string_view& field) {
        const std::size_t comma = text_.find(',', pos_);
        if (comma == std::string_view::npos)
            return false;
        field = text_.substr(pos_, comma - pos_);
        pos_ = comma + 1;
        return true;
    }

    // The rest of the line, without its line feed; moves past the line feed. Tells whether a
    // line feed ended the field.
    std::string_view TakeRestOfLine(bool& endedByLineFeed) {
        const std::size_t lineFeed = text_.find('\n', pos_);
        endedByLineFeed = lineFeed != std::string_view::npos;
        const std::size_t end = endedByLineFeed ? lineFeed : text_.size();
        const std::string_view field = text_.substr(pos_, end - pos_);
        pos_ = endedByLineFeed ? end + 1 : end;
        return field;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Room for the records a text can hold, without trusting a text of bare line feeds.
std::size_t ExpectedRecords(std::string_view text) {
    // The shortest record that a line feed follows is four commas and twelve digits.
    constexpr std::size_t kShortestLine = 4 + 12 + 1;
    constexpr std::size_t kReserveLimit = 1u << 16;
    const std::size_t limit = std::min(text.size() / kShortestLine + 1, kReserveLimit);
    std::size_t lines = 1;
    for (const char* p = text.data(); lines < limit; ++lines) {
        p = static_cast<const char*>(std::memchr(p, '\n', text.data() + text.size() - p));
        if (p == nullptr)
            break;
        ++p;
    }
    return std::min(lines, limit);
}

struct FieldLimit {
    ClipField field;
    std::string_view text;
    std::size_t maxBytes;
};

void NoteFirstTooLong(ClipParseResult& result, std::initializer_list<FieldLimit> fields) {
    for (const FieldLimit& limit : fields) {
        if (limit.text.size() > limit.maxBytes) {
            result.tooLong = limit.field;
            result.tooLongMax = limit.maxBytes;
            return;
        }
    }
}

}  // namespace

std::string CLIP_FormatHost(const tHostInfo& host) {
    std::string line;
    line.reserve(RecordLength(host));
    AppendRecord(line, host);
    return line;
}

std::string CLIP_FormatHosts(const std::vector<tHostInfo>& hosts) {
    std::size_t total = 0;
    for (const tHostInfo& host : hosts)
        total += RecordLength(host) + 1;

    std::string text;
    text.reserve(total);
    for (const tHostInfo& host : hosts) {
        if (!text.empty())
            text += '\n';
        AppendRecord(text, host);
    }
    return text;
}

ClipParseResult CLIP_ParseHosts(std::string_view text) {
    text = text.substr(0, text.find('\0'));

    ClipParseResult result;
    result.hosts.reserve(ExpectedRecords(text));
    RecordReader reader(text);
    while (!reader.AtEnd()) {
        std::string_view name, comment, ipAddr, netMask;
        // A text that ends right after one of the first three commas has no further comma,
        // so it fails here too.
        bool ok = reader.TakeUpToComma(name) && reader.TakeUpToComma(comment) &&
                  reader.TakeUpToComma(ipAddr) && reader.TakeUpToComma(netMask);
        bool more = false;
        bool hasMac = false;
        std::string_view mac;
        if (ok && !reader.AtEnd()) {  // ending right after the fourth comma: no MAC address
            mac = reader.TakeRestOfLine(more);
            hasMac = true;
        }
        if (ok) {
            NoteFirstTooLong(result, {{ClipField::HostName, name, kHostNameMax},
                                      {ClipField::Comment, comment, kCommentMax},
                                      {ClipField::IpAddr, ipAddr, kAddressMax},
                                      {ClipField::NetMask, netMask, kAddressMax},
                                      {ClipField::MacAddr, mac, kAddressMax}});
        }
        ok = ok && result.tooLong == ClipField::None && !HasLineBreak(name) &&
             !HasLineBreak(comment) && AddressFieldFits(ipAddr) && AddressFieldFits(netMask) &&
             (!hasMac || MacFieldFits(mac));
        if (!ok) {
            result.malformed = true;
            break;
        }

        tHostInfo& host = result.hosts.emplace_back();  // value-initialised: zeroed
        StoreField(host.szHostName, name);
        StoreField(host.szComment, comment);
        StoreField(host.szIpAddr, ipAddr);
        StoreField(host.szNetMask, netMask);
        StoreField(host.szMacAddr, mac);
        if (!more)
            break;
    }
    return result;
}
