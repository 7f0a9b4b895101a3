#pragma once

#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

// The front end's resources: the numbered string table in English and Japanese, menus 129
// and 136, accelerator table 142, and the images. Everything is keyed by the numbers the
// program has always used, so that routing a command, its menu text, its status prompt and
// its tool bar button is one look-up.
namespace res {

enum class Language { English, Japanese };

// Japanese when the system locale says so: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty starts with "ja".
Language LanguageFromEnvironment();
// The current language starts as LanguageFromEnvironment() at its first use.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text of a string-table entry in the current language; empty when there is none.
// Numbers below 1000 and the command numbers are the classic string ids (101 "&About
// Nudger...", 108 "Select a host first.", 32785 the Wakeup status prompt).
// Texts that only ever lived in menus and dialog templates (menu item captions, pop-up
// titles, dialog captions and control labels) have ids of their own, listed in
// res/StringIds.h.
QString String(int id);
QString String(int id, Language language);

// Fills the printf-style format text of a string (IDS_FMT_...) in the current language: each
// conversion (%s, %d, %u, %02u, ...) in turn takes the next argument, already turned into text;
// a zero-padded width pads it with zeros ("%02u" with "4" gives "04"); "%%" is a percent sign.
// A missing argument leaves an empty text; extra arguments are ignored. This keeps the table's
// texts out of printf, so that a translation can never read a wrong argument.
QString Format(int id, std::initializer_list<QString> args);
QString FormatText(const QString& format, std::initializer_list<QString> args);
QString FormatText(const QString& format, const QStringList& args);

// One menu entry: a command with the id of its caption in the string table, or a separator.
struct MenuEntry {
    int command = 0;    // 0: separator
    int captionId = 0;  // string id of the caption ("&Append...")
    bool IsSeparator() const { return command == 0; }
};
struct Popup {
    int titleId = 0;  // string id of the pop-up title ("&File")
    std::vector<MenuEntry> entries;
};

const std::vector<Popup>& Menu129();  // File, Edit, View, Tool
const Popup& Menu136();               // the host list's context menu
// The menu-bar pop-up that carries the About item (command 16, caption string 101), since a
// Linux window manager's window menu takes no items from the program.
const Popup& HelpMenu();

struct Accelerator {
    int command = 0;
    QKeySequence key;
};
const std::vector<Accelerator>& AcceleratorTable142();

// The tool bar's 14 commands, in button order, and the image of each button.
const std::vector<int>& ToolbarCommands();
// The same buttons with the tool bar's separators: an entry 0 stands for a separator.
const std::vector<int>& ToolbarLayout();
QPixmap ToolbarImage(int command);   // from bitmap strip 130; null for other commands
int ToolbarImageIndex(int command);  // index of its 16 x 16 image in strip 130, or -1

// Bitmap 130 is the tool bar strip (224 x 16, transparent background). Active-mark bulbs:
// bitmap 138 is the strip (not active, active) on pure blue; 139 is the single active (lit)
// bulb and 140 the single not-active (unlit) one, each 16 x 16 on pure blue (0x0000FF), the
// colour that serves as their transparent colour. A null image for any other id.
QImage Bitmap(int id);
inline constexpr QRgb kBitmapMaskColor = 0xFF0000FF;  // pure blue

// The tool bar and the presence marks are drawn at each of these sizes (16, 24, 32, 48), so
// that a scaled screen takes a picture drawn for its size.
const std::vector<int>& ArtSizes();
// A tool bar button's icon: its picture at every drawn size, and a disabled form of each
// that reads as disabled on a light and a dark face alike. Null for other commands.
QIcon ToolbarIcon(int command);

// The built-in marks of the list's first column, one a presence state.
enum class MarkArt { Down, Up, Silent, Other, Unknown };
// The mark drawn at one of ArtSizes(), with transparency; null for other sizes.
QImage MarkArtImage(MarkArt mark, int size);
QIcon MarkIcon(MarkArt mark);  // every drawn size

QIcon AppIcon();  // icon 128, every drawn size
// Icon 128 drawn at one of its sizes (16, 32, 48, 64, 128, 256); null for other sizes.
QImage AppIconImage(int size);
const std::vector<int>& AppIconSizes();

}  // namespace res
