#include "core/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/FlatIndex.h"
#include "core/TextFile.h"
#include "core/Utf8.h"
#include "core/base/AsciiCase.h"
#include "core/base/SystemError.h"

namespace {

constexpr std::uint32_t kNone = FlatIndex::kNone;

// The largest settings file read. The most hosts the window lets MAX_HOST_NUM hold is
// 65535; a host section with every text at its longest is under 500 bytes, twice that in
// UTF-16, so such a list fills about 64 MB. Anything larger was never written by the
// program, and reading it whole would cost seconds and gigabytes.
constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;
// Lines are indexed with 32 bits: the most text a file's parse can hold.
constexpr std::size_t kMaxTextSize = std::numeric_limits<std::uint32_t>::max() / 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualFolded(std::string_view a, std::string_view b) {
    // The usual case first: the program's own spelling.
    return a == b || EqualIgnoringAsciiCase(a, b);
}

// FNV-1a over the case-folded bytes.
std::uint64_t HashFolded(std::string_view text, std::uint64_t seed = 0xCBF29CE484222325ull) {
    std::uint64_t hash = seed;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(AsciiFold(c));
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::uint64_t HashKey(std::uint32_t section, std::string_view key) {
    return HashFolded(key,
                      0xCBF29CE484222325ull ^ (std::uint64_t{section} * 0x9E3779B97F4A7C15ull));
}

// One enclosing pair of double or single quotes comes off.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A line break or NUL inside a written name or value would end the line early and let
// the rest of the text become lines of its own (a new section, say). What a read could
// give back ends there anyway, so that is where the text ends.
std::string_view SingleLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= '\r' && (c == '\n' || c == '\r' || c == '\0'))
            return text.substr(0, i);
    }
    return text;
}

std::string_view Cut(std::string_view text, std::size_t bufferSize) {
    return Utf8Cut(text, bufferSize == 0 ? 0 : bufferSize - 1);
}

}  // namespace

// The file is kept as its bytes plus a list of lines that point into them. Lines are
// linked in file order so that a key can be added inside a section without moving the
// lines after it; a removed line is only marked, and both are resolved once by Text().
// Lines that are neither section headers nor keys are merged into runs, since the
// program never touches them one by one.
//
// A key is looked up by walking its section's few lines, which lie side by side in memory;
// only sections with many lines get their keys hashed. A hash table over every key of a
// large file would cost a cache miss per read, which is what dominates a big load.
struct IniFile::Impl {
    enum class Kind : std::uint8_t { Other, Header, Key };

    struct Line {
        std::size_t begin = 0;     // in text
        std::uint32_t length = 0;  // with the line break, if any
        std::uint32_t equals = 0;  // Key: offset of the first '='
        std::uint32_t next = kNone;
        std::uint32_t nameBegin = 0;  // the section's or key's name, trimmed, within the line
        std::uint32_t nameLength = 0;
        Kind kind = Kind::Other;
        bool removed = false;
    };

    struct Section {
        std::uint32_t header = kNone;
        std::uint32_t lastLine = kNone;  // new keys go after it: the last key, or the header
        std::uint32_t nextSame = kNone;  // the next section of the same name, later in the file
        std::uint32_t lastSame = kNone;  // on the first of a name: the last of it
        std::uint32_t lineCount = 0;     // key lines and runs of other lines
        bool indexed = false;            // its keys are in keyIndex
    };

    // Beyond this many lines a section's keys are hashed rather than walked.
    static constexpr std::uint32_t kWalkLimit = 16;

    std::string text;  // the file's bytes, then the lines written since
    std::vector<Line> lines;
    std::vector<Section> sections;
    FlatIndex sectionIndex;  // folded name -> first section of that name still in the file
    FlatIndex keyIndex;      // (section, folded key) -> first line of that key
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
    std::string lineBreak = "\n";
    bool unreadable = false;
    std::string unreadableReason;
    mutable TextFileForm form;  // a save that had to change the encoding changes it

    std::string_view Raw(const Line& line) const {
        return std::string_view(text).substr(line.begin, line.length);
    }

    // The line without its break: LF, CR LF, a lone CR or CR CR LF (a file converted
    // twice), as Windows reads them all.
    static std::string_view Content(std::string_view raw) {
        return raw.substr(0, raw.size() - BreakLength(raw));
    }

    static std::size_t BreakLength(std::string_view raw) {
        const std::size_t n = raw.size();
        if (n == 0 || (raw[n - 1] != '\n' && raw[n - 1] != '\r'))
            return 0;
        if (raw[n - 1] == '\r' || n < 2 || raw[n - 2] != '\r')
            return 1;
        return n >= 3 && raw[n - 3] == '\r' ? 3 : 2;
    }

    // Finds where each line ends, after its break. The next CR and the next LF are each
    // searched for once and kept until passed: a search for one byte is far faster than
    // one for either of two, and a file of lone CRs must not be searched to its end for an
    // LF on every line.
    class LineEnds {
      public:
        explicit LineEnds(std::string_view text) : text_(text) {}

        std::size_t After(std::size_t pos) {
            if (nextCr_ == std::string_view::npos) {  // no CR from here on: the usual file
                const std::size_t lf = text_.find('\n', pos);
                return lf == std::string_view::npos ? text_.size() : lf + 1;
            }
            nextCr_ = Next('\r', nextCr_, pos);
            nextLf_ = Next('\n', nextLf_, pos);
            const std::size_t brk = std::min(nextCr_, nextLf_);
            if (brk == std::string_view::npos)
                return text_.size();
            if (text_[brk] == '\n')
                return brk + 1;
            const std::string_view rest = text_.substr(brk);
            if (rest.starts_with("\r\r\n"))
                return brk + 3;
            return brk + (rest.starts_with("\r\n") ? 2 : 1);
        }

      private:
        std::size_t Next(char c, std::size_t known, std::size_t pos) const {
            if (known != kUnknown && (known == std::string_view::npos || known >= pos))
                return known;
            return text_.find(c, pos);
        }

        static constexpr std::size_t kUnknown = std::string_view::npos - 1;
        std::string_view text_;
        std::size_t nextCr_ = kUnknown;
        std::size_t nextLf_ = kUnknown;
    };

    std::string_view Content(const Line& line) const { return Content(Raw(line)); }

    std::string_view Name(const Line& line) const {
        return std::string_view(text).substr(line.begin + line.nameBegin, line.nameLength);
    }

    std::string_view SectionName(std::uint32_t section) const {
        return Name(lines[sections[section].header]);
    }

    std::string_view KeyName(const Line& line) const { return Name(line); }

    // Finds where the name of a header or key line lies, once, when the line is made.
    void LocateName(Line& line) const {
        const std::string_view content = Content(line);
        std::string_view name;
        if (line.kind == Kind::Header) {
            name = content.substr(content.find('[') + 1);
            name = Trim(name.substr(0, name.find(']')));
        } else if (line.kind == Kind::Key) {
            name = Trim(content.substr(0, line.equals));
        }
        line.nameBegin = static_cast<std::uint32_t>(name.data() - content.data());
        line.nameLength = static_cast<std::uint32_t>(name.size());
    }

    std::string_view RawValue(const Line& line) const {
        return Trim(Content(line).substr(line.equals + 1));
    }

    std::uint32_t FindSection(std::string_view name) const {
        return sectionIndex.Find(HashFolded(name), [&](std::uint32_t section) {
            return EqualFolded(SectionName(section), name);
        });
    }

    std::uint32_t FindKey(std::uint32_t section, std::string_view key) const {
        const Section& s = sections[section];
        if (s.indexed) {
            return keyIndex.Find(HashKey(section, key), [&](std::uint32_t line) {
                return EqualFolded(KeyName(lines[line]), key);
            });
        }
        for (std::uint32_t i = lines[s.header].next; i != kNone && lines[i].kind != Kind::Header;
             i = lines[i].next)
            if (lines[i].kind == Kind::Key && EqualFolded(KeyName(lines[i]), key))
                return i;
        return kNone;
    }

    void IndexKeys(std::uint32_t section) {
        sections[section].indexed = true;
        for (std::uint32_t i = lines[sections[section].header].next;
             i != kNone && lines[i].kind != Kind::Header; i = lines[i].next) {
            if (lines[i].kind != Kind::Key)
                continue;
            const std::string_view key = KeyName(lines[i]);
            const std::uint64_t hash = HashKey(section, key);
            const bool known = keyIndex.Find(hash, [&](std::uint32_t line) {
                return EqualFolded(KeyName(lines[line]), key);
            }) != kNone;
            if (!known)
                keyIndex.Insert(hash, i);  // the first of a key wins
        }
    }

    // Counts a line added to a section, indexing the section's keys once it grows large.
    void CountLine(std::uint32_t section, std::uint32_t line) {
        Section& s = sections[section];
        ++s.lineCount;
        if (lines[line].kind == Kind::Key)
            s.lastLine = line;
        if (!s.indexed && s.lineCount > kWalkLimit) {
            IndexKeys(section);
        } else if (s.indexed && lines[line].kind == Kind::Key) {
            const std::string_view key = KeyName(lines[line]);
            if (FindKey(section, key) == kNone)
                keyIndex.Insert(HashKey(section, key), line);
        }
    }

    std::uint32_t AddLine(Line line) {
        if (lines.size() >= std::numeric_limits<std::uint32_t>::max() - 2)
            throw std::length_error("settings file has too many lines");
        LocateName(line);
        lines.push_back(line);
        return static_cast<std::uint32_t>(lines.size() - 1);
    }

    void LinkAtEnd(std::uint32_t line) {
        if (tail == kNone)
            head = line;
        else
            lines[tail].next = line;
        tail = line;
    }

    void LinkAfter(std::uint32_t anchor, std::uint32_t line) {
        lines[line].next = lines[anchor].next;
        lines[anchor].next = line;
        if (tail == anchor)
            tail = line;
    }

    std::uint32_t AddSection(std::uint32_t header) {
        const auto section = static_cast<std::uint32_t>(sections.size());
        sections.push_back(Section{header, header, kNone, section});
        const std::string_view name = SectionName(section);
        const std::uint32_t first = FindSection(name);
        if (first == kNone) {
            sectionIndex.Insert(HashFolded(name), section);
        } else {
            sections[sections[first].lastSame].nextSame = section;
            sections[first].lastSame = section;
        }
        return section;
    }

    void Parse(std::string bytes) {
        if (bytes.size() > kMaxTextSize)
            throw std::length_error("settings file too large");
        text = std::move(bytes);
        // New lines get the break the file's first line has.
        const std::string_view first = std::string_view(text).substr(0, LineEnds(text).After(0));
        if (const std::size_t length = BreakLength(first); length > 0)
            lineBreak = std::string(first.substr(first.size() - length));

        // Reserving for the lines saves the copies of a growing vector. Runs of blank or
        // other lines share one entry, so a file of empty lines must not reserve one each.
        auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        if (breaks == 0)  // lines ended by lone CRs
            breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
        lines.reserve(std::min(breaks, text.size() / 8) + 1);

        LineEnds lineEnds(text);
        std::uint32_t section = kNone;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = lineEnds.After(pos);
            const std::string_view raw = std::string_view(text).substr(pos, end - pos);
            const std::string_view content = Content(raw);
            std::string_view lead = content;
            while (!lead.empty() && IsBlank(lead.front()))
                lead.remove_prefix(1);

            Line line;
            line.begin = pos;
            line.length = static_cast<std::uint32_t>(end - pos);
            if (!lead.empty() && lead.front() == '[' && lead.find(']') != std::string_view::npos) {
                line.kind = Kind::Header;
                const std::uint32_t index = AddLine(line);
                LinkAtEnd(index);
                section = AddSection(index);
            } else if (const std::size_t equals = content.find('=');
                       section != kNone && equals != std::string_view::npos) {
                line.kind = Kind::Key;
                line.equals = static_cast<std::uint32_t>(equals);
                const std::uint32_t index = AddLine(line);
                LinkAtEnd(index);
                CountLine(section, index);
            } else if (tail != kNone && lines[tail].kind == Kind::Other) {
                lines[tail].length += line.length;
            } else {
                const std::uint32_t index = AddLine(line);
                LinkAtEnd(index);
                if (section != kNone)
                    CountLine(section, index);
            }
            pos = end;
        }
    }

    // A new line of the program's own, made of the given parts and the file's line break.
    std::uint32_t NewLine(Kind kind, std::string_view a, std::string_view b, std::string_view c) {
        const std::size_t begin = text.size();
        text.append(a).append(b).append(c).append(lineBreak);
        Line line;
        line.begin = begin;
        line.length = static_cast<std::uint32_t>(text.size() - begin);
        line.equals = static_cast<std::uint32_t>(a.size());
        line.kind = kind;
        return AddLine(line);
    }

    void ReplaceValue(std::uint32_t index, std::string_view value) {
        Line& line = lines[index];
        if (RawValue(line) == value)
            return;  // already so: leave the line as it is
        const std::string key(KeyName(line));
        const std::string lineEnd(Raw(line).substr(Content(line).size()));
        const std::size_t begin = text.size();
        text.append(key).append("=").append(value).append(lineEnd);
        line.begin = begin;
        line.length = static_cast<std::uint32_t>(text.size() - begin);
        line.equals = static_cast<std::uint32_t>(key.size());
        LocateName(line);
    }

    void Write(std::string_view sectionName, std::string_view key, std::string_view value) {
        std::uint32_t section = FindSection(sectionName);
        if (section == kNone) {
            const std::uint32_t header = NewLine(Kind::Header, "[", sectionName, "]");
            LinkAtEnd(header);
            section = AddSection(header);
        }
        const std::uint32_t existing = FindKey(section, key);
        if (existing != kNone) {
            ReplaceValue(existing, value);
            return;
        }
        const std::uint32_t line = NewLine(Kind::Key, key, "=", value);
        LinkAfter(sections[section].lastLine, line);
        CountLine(section, line);
    }

    void RemoveSection(std::string_view name) {
        const std::uint32_t section = FindSection(name);
        if (section == kNone)
            return;
        // The section's lines run from its header to the next header; the keys added to
        // it since the load were linked inside that run.
        std::uint32_t line = sections[section].header;
        do {
            lines[line].removed = true;
            line = lines[line].next;
        } while (line != kNone && lines[line].kind != Kind::Header);

        const Section& removed = sections[section];
        if (removed.nextSame != kNone)
            sections[removed.nextSame].lastSame = removed.lastSame;
        sectionIndex.Replace(
            HashFolded(name), [&](std::uint32_t s) { return s == section; }, removed.nextSame);
    }

    std::vector<std::string> SectionLines(std::string_view name) const {
        std::vector<std::string> found;
        bool inside = false;
        for (std::uint32_t i = head; i != kNone; i = lines[i].next) {
            const Line& line = lines[i];
            if (line.kind == Kind::Header) {
                inside = !line.removed && EqualFolded(Name(line), name);
                continue;
            }
            if (!inside || line.removed)
                continue;
            // A run of other lines is split again with the parse's own rule for breaks.
            const std::string_view raw = Raw(line);
            LineEnds lineEnds(raw);
            for (std::size_t pos = 0; pos < raw.size();) {
                const std::size_t end = lineEnds.After(pos);
                const std::string_view content = Trim(Content(raw.substr(pos, end - pos)));
                if (!content.empty() && content.front() != ';' && content.front() != '#')
                    found.emplace_back(content);
                pos = end;
            }
        }
        return found;
    }

    // Lone CRs that end the text so far would join a line feed after them into one break
    // (a mixed file whose lines were inserted or removed), losing a line: each becomes CR LF.
    static void KeepBreaksApart(std::string& out) {
        std::size_t run = 0;
        while (run < out.size() && out[out.size() - 1 - run] == '\r')
            ++run;
        out.resize(out.size() - run);
        for (std::size_t i = 0; i < run; ++i)
            out.append("\r\n");
    }

    std::string Text() const {
        std::string out;
        out.reserve(text.size());
        for (std::uint32_t i = head; i != kNone; i = lines[i].next) {
            const Line& line = lines[i];
            if (line.removed)
                continue;
            // Only the file's last line can lack a break; it needs one when lines follow.
            if (!out.empty() && out.back() != '\n' && out.back() != '\r')
                out.append(lineBreak);
            const std::string_view raw = Raw(line);
            if (!out.empty() && out.back() == '\r' && raw.starts_with('\n'))
                KeepBreaksApart(out);
            else if (!out.empty() && out.back() == '\r' && raw.starts_with("\r\n"))
                KeepBreaksApart(out);
            out.append(raw);
        }
        return out;
    }
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

IniFile IniFile::Load(const std::string& path) {
    return Load(path, EnvironmentAnsiCodePage());
}

IniFile IniFile::Load(const std::string& path, TextEncoding ansiCodePage) {
    IniFile file;
    std::string content;
    int error = 0;
    TextFileRead result =
        ReadTextFile(path, ansiCodePage, kMaxFileSize, content, file.impl_->form, error);
    if (result == TextFileRead::Loaded && content.size() > kMaxTextSize) {
        error = EFBIG;  // grew past the limit in its conversion to UTF-8
        file.impl_->form = TextFileForm{};
        result = TextFileRead::Unreadable;
    }
    file.impl_->unreadable = result == TextFileRead::Unreadable;
    if (file.impl_->unreadable)
        file.impl_->unreadableReason =
            error == EFBIG ? "the file is larger than " + std::to_string(kMaxFileSize >> 20) +
                                 " MB, more than any list of hosts fills"
                           : GetSystemErrorText(error);
    if (result == TextFileRead::Loaded)
        file.impl_->Parse(std::move(content));
    return file;
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile file;
    file.impl_->Parse(std::string(text));
    return file;
}

bool IniFile::IsUnreadable() const {
    return impl_->unreadable;
}

const std::string& IniFile::UnreadableReason() const {
    return impl_->unreadableReason;
}

std::string IniFile::Read(std::string_view section, std::string_view key,
                          std::string_view defaultText, std::size_t bufferSize) const {
    const std::uint32_t s = impl_->FindSection(section);
    const std::uint32_t line = s == kNone ? kNone : impl_->FindKey(s, key);
    if (line == kNone)
        return std::string(Cut(defaultText, bufferSize));
    return std::string(Cut(Unquote(impl_->RawValue(impl_->lines[line])), bufferSize));
}

bool IniFile::HasSection(std::string_view section) const {
    return impl_->FindSection(section) != kNone;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    const std::uint32_t s = impl_->FindSection(section);
    return s != kNone && impl_->FindKey(s, key) != kNone;
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    for (std::uint32_t s = 0; s < impl_->sections.size(); ++s)
        if (!impl_->lines[impl_->sections[s].header].removed)
            names.emplace_back(impl_->SectionName(s));
    return names;
}

std::vector<std::string> IniFile::SectionLines(std::string_view section) const {
    return impl_->SectionLines(section);
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    impl_->Write(SingleLine(section), SingleLine(key), SingleLine(value));
}

void IniFile::RemoveSection(std::string_view section) {
    impl_->RemoveSection(section);
}

std::string IniFile::Text() const {
    return impl_->Text();
}

bool IniFile::Save(const std::string& path, std::string* failureReason,
                   std::string* originalCopy) const {
    return WriteTextFile(path, Text(), impl_->form, failureReason, originalCopy);
}
