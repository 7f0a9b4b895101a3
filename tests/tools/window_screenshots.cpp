// Draws the main window and the Options dialog into PNG files, in English and Japanese on the
// default palette and in English on a dark one, for the pictures in docs/. Not a test:
//   QT_QPA_PLATFORM=offscreen window_screenshots <settings file> <output directory>
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QThread>
#include <cstdio>
#include <string>

#include "core/Options.h"
#include "res/Resources.h"
#include "ui/window/NudgerDlg.h"
#include "ui/dialogs/OptionDlg.h"

namespace {

// Dark colours for the Fusion style: a dark window and base, light text and a blue highlight. Only
// the three text roles get a separate disabled colour, the muted grey, so disabled labels, fields
// and buttons show dimmed rather than as bright as enabled ones.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x2D, 0x2D, 0x30);
    const QColor base(0x1E, 0x1E, 0x1E);
    const QColor text(0xE6, 0xE6, 0xE6);
    const QColor muted(0x80, 0x80, 0x80);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3D));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Highlight, QColor(0x3D, 0x6F, 0xB4));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x55, 0x55, 0x58));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x48));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x27));
    dark.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1C));
    dark.setColor(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, muted);
    }
    return dark;
}

// Runs the event loop twenty times with 10 ms pauses, about 200 ms in all, so that layouts, posted
// events and pending paints are done before a grab.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// Grabs the widget as it is now drawn and writes it; the file format follows the path's extension,
// here .png. On a write failure it reports on stderr and returns false.
bool Save(QWidget& widget, const QString& path) {
    Settle();
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("saved %s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshots <settings file> <output directory>\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Nudger"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The palette before any change, kept so that each light variant restores it after the dark
    // one has been set.
    const QPalette light = QApplication::palette();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const struct {
        const char* name;
        res::Language language;
        bool dark;
    } variants[] = {
        {"en", res::Language::English, false},
        {"ja", res::Language::Japanese, false},
        {"dark", res::Language::English, true},
    };
    bool saved = true;
    // Language and palette are set before the window is built, so its texts and colours come from
    // them. Each variant writes main-<name>.png and options-<name>.png, for example main-dark.png.
    for (const auto& v : variants) {
        res::SetLanguage(v.language);
        QApplication::setPalette(v.dark ? DarkPalette() : light);
        CNudgerDlg window;
        CNudgerDlg::Seams seams;
        seams.settingsPath = std::string(argv[1]);
        // The window reads its settings from the file given as the first argument.
        seams.shutdownWaitMs = 0;
        window.SetSeams(std::move(seams));
        window.OnInitDialog();
        window.show();
        const QString suffix = QString::fromLatin1(v.name) + QStringLiteral(".png");
        // Save runs before the && so that one failed picture does not skip the rest; saved stays
        // false once any picture has failed.
        saved = Save(window, out.filePath(QStringLiteral("main-") + suffix)) && saved;

        COptionDlg options(Options{}, &window);
        options.show();
        saved = Save(options, out.filePath(QStringLiteral("options-") + suffix)) && saved;
        options.reject();
        // The window is closed and events are settled before the next variant, so it is gone
        // before the next language and palette apply.
        window.close();
        Settle();
    }
    return saved ? 0 : 1;
}
