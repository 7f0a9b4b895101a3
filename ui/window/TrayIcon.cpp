/*
 * Builds the tray icon and its context menu from the Window callbacks, and holds no host state of
 * its own. The menu is rebuilt each time it is about to show, and by Menu(), so hosts, states and
 * the Show/Hide wording are read afresh from the window at that moment. Every action only calls
 * back into Window.
 */
#include "ui/window/TrayIcon.h"

#include "res/Resources.h"
#include "res/StringIds.h"

bool TrayIcon::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon::TrayIcon(const QIcon& icon, Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)), icon_(icon) {
    menu_.setObjectName(QStringLiteral("trayMenu"));
    icon_.setObjectName(QStringLiteral("trayIcon"));
    // Rebuild runs before each showing, so the entries match the window as the menu opens.
    connect(&menu_, &QMenu::aboutToShow, this, &TrayIcon::Rebuild);
    // A click on the icon itself shows or hides the window, as in most trays.
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger) {
            window_.visible() ? window_.hide() : window_.show();
        }
    });
    // Built once here as well, so the menu already has its entries before it is first shown.
    Rebuild();
    icon_.setContextMenu(&menu_);
    icon_.show();
}

QMenu& TrayIcon::Menu() {
    Rebuild();
    return menu_;
}

void TrayIcon::Rebuild() {
    // The host menus of the last showing go too; one of them may be running its Wake now.
    for (QMenu* old : menu_.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        // The name is cleared at once so a lookup by object name cannot find a menu that is only
        // scheduled for deletion; deleteLater rather than delete because its action may still be
        // running.
        old->setObjectName(QString());
        old->deleteLater();
    }
    menu_.clear();
    const std::vector<Host> hosts = window_.hosts();
    // With 25 hosts, 20 host submenus are made and the More entry follows at 550.
    const int shown = std::min(static_cast<int>(hosts.size()), kHostLimit);
    for (int row = 0; row < shown; ++row) {
        const Host& host = hosts[static_cast<std::size_t>(row)];
        QMenu* entry = menu_.addMenu(host.name + QStringLiteral(" - ") + host.state);
        // Names carry the row, so tests reach row 3's Wake as trayWake3.
        entry->setObjectName(QStringLiteral("trayHost%1").arg(row));
        QAction* wake = entry->addAction(res::String(res::IDS_TRAY_WAKE));
        wake->setObjectName(QStringLiteral("trayWake%1").arg(row));
        // row is captured by value: Wake acts on the row as it stood when this menu was built.
        connect(wake, &QAction::triggered, this, [this, row] { window_.wake(row); });
    }
    if (static_cast<int>(hosts.size()) > shown) {
        QAction* more = menu_.addAction(res::String(res::IDS_TRAY_MORE));
        more->setObjectName(QStringLiteral("trayMore"));
        connect(more, &QAction::triggered, this, [this] { window_.show(); });
    }
    menu_.addSeparator();
    QAction* refresh = menu_.addAction(res::String(res::IDS_TRAY_REFRESH));
    refresh->setObjectName(QStringLiteral("trayRefresh"));
    connect(refresh, &QAction::triggered, this, [this] { window_.refresh(); });
    // Read once: the entry and its action both follow the visibility at build time, so Hide stays
    // Hide until the next rebuild.
    const bool visible = window_.visible();
    QAction* showHide =
        menu_.addAction(res::String(visible ? res::IDS_TRAY_HIDE : res::IDS_TRAY_SHOW));
    showHide->setObjectName(QStringLiteral("trayShowHide"));
    connect(showHide, &QAction::triggered, this,
            [this, visible] { visible ? window_.hide() : window_.show(); });
    menu_.addSeparator();
    QAction* quit = menu_.addAction(res::String(res::IDS_TRAY_QUIT));
    quit->setObjectName(QStringLiteral("trayQuit"));
    connect(quit, &QAction::triggered, this, [this] { window_.quit(); });
}
