#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <map>

// Notifications through the desktop's notification service (org.freedesktop.Notifications on
// the session bus). Every call is asynchronous: without a bus or a service nothing is shown,
// nothing is reported and nothing waits. One notification per key (a host), replaced in place
// by the next one for the same key.
class DesktopNotifications : public QObject {
    Q_OBJECT
  public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    void Show(std::uint64_t key, const QString& summary, const QString& body = {});

    // The name the notifications carry as their application and desktop entry.
    static constexpr const char* kAppName = "Nudger";
    static constexpr const char* kDesktopEntry = "nudger";

  private:
    std::map<std::uint64_t, std::uint32_t> shown_;  // key -> the service's notification id
};
