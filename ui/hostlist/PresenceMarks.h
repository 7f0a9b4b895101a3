#pragma once

#include <QString>
#include <span>
#include <string>

#include "core/HostInfo.h"
#include "core/Options.h"
#include "net/PresenceAnswer.h"
#include "res/Resources.h"

// The marks of the host list's first column, one row a presence state, so that a new state
// is one more row. State images 1 and 2 are the classic not-active and active ones, which
// active.bmp and inactive.bmp beside the program replace.
struct PresenceMark {
    PresenceState state;
    int stateImage;              // the row's state image number
    res::MarkArt art;            // the built-in picture
    std::string Options::*text;  // the option holding its text mark; nullptr: fixedText
    const char* fixedText;
    bool markColours;  // drawn in ACTIVE_MARK_BACK_COLOR and ACTIVE_MARK_TEXT_COLOR
    int nameId;        // the state's one name: in the tips, the tray, the status bar, the follow
};

std::span<const PresenceMark> PresenceMarks();
const PresenceMark& MarkFor(PresenceState state);

// A host's state as its mark shows it: the state its flag holds. A host that a pass passes
// over (no address to probe) keeps its flag, and so the look it always had.
PresenceState MarkStateOf(const tHostInfo& host);

// A mark's text as the list shows it: at most kMarkTextMax bytes of its option.
QString MarkTextOf(const PresenceMark& mark, const Options& options);
