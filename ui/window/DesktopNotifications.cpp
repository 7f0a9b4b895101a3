/*
 * Sends Notify calls to the freedesktop notification service on the session bus without waiting
 * for a reply. shown_ maps each key to the id the service returned. A later Show for the same key
 * passes that id as replaces_id, so the service replaces the earlier notification instead of
 * adding another. The id is stored only when the asynchronous reply arrives without an error.
 */
#include "ui/window/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

void DesktopNotifications::Show(std::uint64_t key, const QString& summary, const QString& body) {
    // Without an address libdbus would try to launch a bus of its own: no bus, no notification.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                                       QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface),
                                                       QStringLiteral("Notify"));
    const auto known = shown_.find(key);
    // 0 asks the service for a new notification; a key whose first reply has not yet come back
    // also gets 0.
    const std::uint32_t replaces = known != shown_.end() ? known->second : 0;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    // The arguments follow Notify's signature in order: application name, replaces id, icon,
    // summary, body, actions, hints, and -1 for the service's default timeout.
    call << QString::fromLatin1(kAppName) << static_cast<uint>(replaces)
         << QString::fromLatin1(kDesktopEntry) << summary << body << QStringList() << hints
         << static_cast<int>(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher* done) {
                const QDBusPendingReply<uint> reply = *done;
                if (!reply.isError()) {
                    shown_[key] = reply.value();
                }
                done->deleteLater();
            });
}
