/*
 * Holds the fixed table of presence marks and looks up rows in it. A mark's text is read either
 * from the row's fixed string or from the option the row points to.
 */
#include "ui/hostlist/PresenceMarks.h"

#include "monitor/PresenceFlag.h"
#include "res/StringIds.h"

namespace {

// Down shows no text, as a host that is not active always has; unknown a sign of its own.
constexpr PresenceMark kMarks[] = {
    {PresenceState::Down, 1, res::MarkArt::Down, nullptr, "", false, res::IDS_STATE_DOWN},
    {PresenceState::Up, 2, res::MarkArt::Up, &Options::ACTIVE_MARK_TEXT, nullptr, true,
     res::IDS_STATE_UP},
    {PresenceState::Silent, 3, res::MarkArt::Silent, &Options::SILENT_MARK_TEXT, nullptr, false,
     res::IDS_STATE_SILENT},
    {PresenceState::Other, 4, res::MarkArt::Other, &Options::OTHER_MARK_TEXT, nullptr, false,
     res::IDS_STATE_OTHER},
    {PresenceState::Unknown, 5, res::MarkArt::Unknown, nullptr, " ? ", false,
     res::IDS_STATE_UNKNOWN},
};

}  // namespace

std::span<const PresenceMark> PresenceMarks() {
    return kMarks;
}

const PresenceMark& MarkFor(PresenceState state) {
    for (const PresenceMark& mark : kMarks) {
        if (mark.state == state) {
            return mark;
        }
    }
    // A state without a row of its own gets the Unknown row's mark.
    return MarkFor(PresenceState::Unknown);
}

PresenceState MarkStateOf(const tHostInfo& host) {
    return PresenceFromFlag(host.bActive);
}

QString MarkTextOf(const PresenceMark& mark, const Options& options) {
    if (mark.text == nullptr) {
        return QString::fromUtf8(mark.fixedText);
    }
    // The buffer has room for kMarkTextMax bytes and the terminating zero; the option's text
    // reaches it through CopyField.
    char buffer[kMarkTextMax + 1];
    CopyField(buffer, sizeof buffer, options.*mark.text);
    return QString::fromUtf8(buffer);
}
