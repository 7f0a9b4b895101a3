/*
 * Builds the one-line JSON objects that report a collect run (progress, a host found, a listed
 * address, busy, the end and its result) and reads such lines back. ObjectLine writes keys in call
 * order and ends each object with a newline. FlatReader accepts only a single flat object whose
 * values are strings or integers, storing them in the two maps of JsonFields. kEndNames serves
 * both CollectEndName and ParseCollectEnd, so a written end result reads back to the same value.
 */
#include "engine/CollectJson.h"

#include "monitor/PresenceFlag.h"

#include <charconv>
#include <utility>

#include "core/base/Address.h"
#include "engine/Json.h"

namespace engine {
namespace {

// One object on one line, built by appending: GCC 12 misreads a chain of + on temporaries
// at -O3.
class ObjectLine {
  public:
    ObjectLine& Add(std::string_view key, std::string_view text) {
        Key(key);
        line_.append(JsonString(text));
        return *this;
    }
    ObjectLine& Add(std::string_view key, unsigned long long number) {
        Key(key);
        line_.append(std::to_string(number));
        return *this;
    }
    std::string End() {
        line_.append("}\n");
        return std::move(line_);
    }

  private:
    void Key(std::string_view key) {
        // A size above 1 means a field already follows the opening brace, so a comma must separate
        // the next one.
        if (line_.size() > 1)
            line_.push_back(',');
        line_.append(JsonString(key));
        line_.push_back(':');
    }

    std::string line_ = "{";
};

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

class FlatReader {
  public:
    explicit FlatReader(std::string_view text) : text_(text) {}

    // Nested objects, arrays, booleans and null are not accepted. A repeated key keeps its last
    // value. A key given once as text and once as a number is kept in both maps.
    std::optional<JsonFields> Object() {
        JsonFields fields;
        if (!Take('{'))
            return std::nullopt;
        if (Take('}'))
            return End(fields);
        do {
            std::string key;
            if (!String(key) || !Take(':'))
                return std::nullopt;
            // Peek does not skip blanks itself, so they are skipped here before the value's type
            // is judged by its first character.
            Blanks();
            if (Peek() == '"') {
                std::string value;
                if (!String(value))
                    return std::nullopt;
                fields.texts[key] = value;
            } else {
                // from_chars takes no leading '+'. A fraction such as 1.5 stops at the dot, and
                // the following Take(',') and Take('}') then fail.
                long long number = 0;
                const char* begin = text_.data() + at_;
                const auto [end, error] =
                    std::from_chars(begin, text_.data() + text_.size(), number);
                if (error != std::errc())
                    return std::nullopt;
                at_ += static_cast<std::size_t>(end - begin);
                fields.numbers[key] = number;
            }
        } while (Take(','));
        if (!Take('}'))
            return std::nullopt;
        return End(fields);
    }

  private:
    // Only space, tab and CR count as blanks, so a line ending in LF, as ObjectLine::End writes
    // it, must have that LF removed before parsing.
    std::optional<JsonFields> End(JsonFields& fields) {
        Blanks();
        if (at_ != text_.size())
            return std::nullopt;
        return std::move(fields);
    }
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void Blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r'))
            ++at_;
    }
    bool Take(char c) {
        Blanks();
        if (Peek() != c)
            return false;
        ++at_;
        return true;
    }
    bool String(std::string& out) {
        if (!Take('"'))
            return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // Raw control characters inside a string are rejected; they must be escaped.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(e);
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (at_ + 4 > text_.size())
                        return false;
                    const auto [end, error] =
                        std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
                    // The end check demands all four characters be hex digits. "00e" followed by a
                    // quote fails rather than reading three digits.
                    if (error != std::errc() || end != text_.data() + at_ + 4)
                        return false;
                    at_ += 4;
                    // Surrogates are not something nudgerctl writes; they read as U+FFFD.
                    AppendUtf8(out, code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : code);
                    break;
                }
                default:
                    return false;
            }
        }
        // The text ended before a closing quote.
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string CollectProgressJson(std::uint32_t address, std::uint64_t done, std::uint64_t total,
                                int found) {
    return ObjectLine()
        .Add("type", "progress")
        .Add("address", NET_FormatIPv4(address))
        .Add("done", done)
        .Add("total", total)
        .Add("found", static_cast<unsigned long long>(found))
        .End();
}

std::string CollectHostJson(const tHostInfo& host) {
    return ObjectLine()
        .Add("type", "host")
        .Add("address", host.szIpAddr)
        .Add("name", host.szHostName)
        .Add("mac", host.szMacAddr)
        .Add("netmask", host.szNetMask)
        .Add("state", PresenceWord(PresenceFromFlag(host.bActive)))
        .End();
}

std::string CollectListedJson(std::string_view address) {
    return ObjectLine().Add("type", "listed").Add("address", address).End();
}

std::string CollectBusyJson(int found) {
    return ObjectLine().Add("type", "busy").Add("found", static_cast<unsigned long long>(found)).End();
}

namespace {

constexpr std::pair<CollectEnd, std::string_view> kEndNames[] = {
    {CollectEnd::Done, "done"},
    {CollectEnd::Cancelled, "cancelled"},
    {CollectEnd::IcmpUnavailable, "icmp-unavailable"},
    {CollectEnd::Limit, "limit"},
};

}  // namespace

std::string_view CollectEndName(CollectEnd end) {
    for (const auto& [value, name] : kEndNames)
        if (value == end)
            return name;
    // A value not in the table is written as "done".
    return "done";
}

// The match is exact and case-sensitive. An unknown name gives nullopt.
std::optional<CollectEnd> ParseCollectEnd(std::string_view name) {
    for (const auto& [value, text] : kEndNames)
        if (text == name)
            return value;
    return std::nullopt;
}

std::string CollectEndJson(CollectEnd end, int found) {
    return ObjectLine()
        .Add("type", "end")
        .Add("result", CollectEndName(end))
        .Add("found", static_cast<unsigned long long>(found))
        .End();
}

// A missing key reads as the empty string, the same as a key whose value is empty.
std::string JsonFields::Text(const std::string& key) const {
    const auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

std::optional<long long> JsonFields::Number(const std::string& key) const {
    const auto it = numbers.find(key);
    if (it == numbers.end())
        return std::nullopt;
    return it->second;
}

// Succeeds only when the whole line is one object, with nothing after it but blanks.
std::optional<JsonFields> ParseFlatJson(std::string_view line) {
    return FlatReader(line).Object();
}

}  // namespace engine
