#include "core/OutsideText.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The range the byte after a lead byte must lie in (the rest only need to be continuation
// bytes), and how many bytes the sequence has; 0 for a byte that leads nothing.
struct Lead {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF)
        return {2};
    if (c == 0xE0)
        return {3, 0xA0, 0xBF};  // no overlong forms
    if (c == 0xED)
        return {3, 0x80, 0x9F};  // no surrogates
    if (c >= 0xE1 && c <= 0xEF)
        return {3};
    if (c == 0xF0)
        return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3)
        return {4};
    if (c == 0xF4)
        return {4, 0x80, 0x8F};  // nothing past U+10FFFF
    return {};
}

bool IsRemovedControl(unsigned char c, std::string_view keep) {
    return (c < 0x20 || c == 0x7F) && keep.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

std::string RepairOutsideText(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (!IsRemovedControl(c, keep))
                out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const Lead lead = LeadOf(c);
        // The longest start of a valid sequence here; a broken one becomes one U+FFFD.
        std::size_t n = 1;
        while (lead.length > 0 && n < lead.length && i + n < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + n]);
            const bool fits = n == 1 ? next >= lead.low && next <= lead.high : IsContinuation(next);
            if (!fits)
                break;
            ++n;
        }
        if (lead.length == 0 || n < lead.length) {
            out.append(kReplacement);
        } else if (!(c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F)) {
            out.append(text.substr(i, n));  // U+0080..U+009F (C2 80..C2 9F) are C1 controls
        }
        i += n;
    }
    return out;
}

tHostInfo RepairOutsideHost(const tHostInfo& host) {
    return MakeHostInfo(RepairOutsideText(host.szHostName), RepairOutsideText(host.szComment),
                        RepairOutsideText(host.szIpAddr), RepairOutsideText(host.szNetMask),
                        RepairOutsideText(host.szMacAddr), host.bActive);
}
