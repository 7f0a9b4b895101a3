#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <vector>

// The program's icon in the desktop's tray: a tool tip that counts the hosts by state, and a
// menu with the hosts (each with its state and a Wake entry; past kHostLimit a "More..." that
// raises the window), Refresh, Show/Hide the window and Quit. The window says what each does.
class TrayIcon : public QObject {
    Q_OBJECT
  public:
    struct Host {
        QString name;
        QString state;  // the word of its state
    };
    struct Window {
        std::function<std::vector<Host>()> hosts;  // in row order
        std::function<void(int row)> wake;
        std::function<void()> refresh;
        std::function<bool()> visible;
        std::function<void()> show;  // shows and raises it
        std::function<void()> hide;
        std::function<void()> quit;
    };
    static constexpr int kHostLimit = 20;

    // Whether the desktop has a tray to dock into now.
    static bool Available();

    TrayIcon(const QIcon& icon, Window window, QObject* parent = nullptr);

    void SetToolTip(const QString& text) { icon_.setToolTip(text); }
    QString ToolTip() const { return icon_.toolTip(); }
    bool IsVisible() const { return icon_.isVisible(); }
    // The menu as it is about to be shown; tests read and trigger its entries by object name.
    QMenu& Menu();

  private:
    void Rebuild();

    Window window_;
    QMenu menu_;
    QSystemTrayIcon icon_;
};
