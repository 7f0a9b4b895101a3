#pragma once

#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

// The front end's resources: the numbered string table in English with its translations, menus 129
// and 136, accelerator table 142, and the images. Everything is keyed by the numbers the
// program has always used, so that routing a command, its menu text, its status prompt and
// its tool bar button is one look-up.
namespace res {

// A language of the texts, by its tag: "en", the string table's own, or the tag of a
// translation compiled into the program (res/translations/nudger_<tag>.ts): "ja", and in
// builds with the tests the pseudo-language "x-pseudo".
class Language {
  public:
    static const Language English;
    static const Language Japanese;
    static const Language Pseudo;

    constexpr Language() = default;  // English
    // A tag longer than kMaxTag characters is cut there.
    constexpr explicit Language(std::string_view tag) {
        tag_ = {};
        for (std::size_t i = 0; i < tag.size() && i < kMaxTag; ++i) {
            tag_[i] = tag[i];
        }
    }
    std::string_view Tag() const { return tag_.data(); }
    friend constexpr bool operator==(const Language&, const Language&) = default;

  private:
    static constexpr std::size_t kMaxTag = 15;
    std::array<char, kMaxTag + 1> tag_{'e', 'n'};
};
inline constexpr Language Language::English{"en"};
inline constexpr Language Language::Japanese{"ja"};
inline constexpr Language Language::Pseudo{"x-pseudo"};

// English and every language compiled in, English first.
const std::vector<Language>& OfferedLanguages();
// The offered language the environment asks for (core/Language.h, MessageLanguage), else
// English.
Language LanguageFromEnvironment();
// The current language starts as LanguageFromEnvironment() at its first use.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text of a string-table entry in the current language; empty when there is none. A
// translation that lacks the text (or has it unfinished) gives the English.
// Numbers below 1000 and the command numbers are the classic string ids (101 "&About
// Nudger...", 108 "Select a host first.", 32785 the Wakeup status prompt).
// Texts that only ever lived in menus and dialog templates (menu item captions, pop-up
// titles, dialog captions and control labels) have ids of their own, listed in
// res/StringIds.h.
QString String(int id);
QString String(int id, Language language);

// A string's text in the current language with its placeholders filled: %1 is the first
// argument, %2 the second, in whatever order the language puts them (engine::FillFormat). A
// missing argument leaves an empty text; an argument is never read as a placeholder.
QString Format(int id, std::initializer_list<QString> args);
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
