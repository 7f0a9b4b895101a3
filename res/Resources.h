#pragma once

#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <vector>

// The front end's resources: the numbered string table in English and Japanese, menus 129
// and 136, accelerator table 142, and the images. Everything is keyed by the numbers the
// program has always used, so that routing a command, its menu text, its status prompt and
// its tool bar button is one look-up.
namespace res {

enum class Language { English, Japanese };

// Japanese when the system locale says so (LC_ALL, LC_MESSAGES or LANG starting "ja").
Language LanguageFromEnvironment();
void SetLanguage(Language language);
Language CurrentLanguage();

// The text of a string-table entry in the current language; empty when there is none.
// Numbers below 1000 and the command numbers are the classic string ids (101 "About
// Nudger(&A)...", 108 "Please select the host", 32785 the Wakeup status prompt, ...).
// Texts that only ever lived in menus and dialog templates (menu item captions, pop-up
// titles, dialog captions and control labels) have ids of their own, listed in
// res/StringIds.h.
QString String(int id);

// One menu entry: a command with the id of its caption in the string table, or a separator.
struct MenuEntry {
    int command = 0;      // 0: separator
    int captionId = 0;    // string id of the caption ("Append(&A)...")
    bool IsSeparator() const { return command == 0; }
};
struct Popup {
    int titleId = 0;  // string id of the pop-up title ("File(&F)")
    std::vector<MenuEntry> entries;
};

const std::vector<Popup>& Menu129();  // File, Edit, View, Tool
const Popup& Menu136();               // the host list's context menu

struct Accelerator {
    int command = 0;
    QKeySequence key;
};
const std::vector<Accelerator>& AcceleratorTable142();

// The tool bar's 14 commands, in button order, and the image of each button.
const std::vector<int>& ToolbarCommands();
QPixmap ToolbarImage(int command);  // from bitmap strip 130

// Active-mark bulbs: bitmap 138 is the strip (not active, active) on pure blue; 139 and 140
// are the single not-active and active bulbs. All 16 x 16.
QImage Bitmap(int id);
QIcon AppIcon();  // icon 128

}  // namespace res
