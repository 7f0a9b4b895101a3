#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <optional>

#include "core/HostArray.h"
#include "core/Options.h"
#include "monitor/WakeFollower.h"
#include "ui/window/DesktopNotifications.h"

class HostListView;

// The window's side of following wakes: which hosts are waking and since when, their
// `waking` mark (drawn over column 0 each second), and the end of each follow, told to the
// window (Ended) and to the desktop (NOTIFY). The probes run on the follower's thread.
class WakeFollowView : public QObject {
    Q_OBJECT
  public:
    WakeFollowView(HostArray& hosts, HostListView& list, const Options& options,
                   QObject* parent = nullptr);
    ~WakeFollowView() override;

    // A packet went to the host at row (goal Up), or it was told to shut down or suspend (goal
    // Gone): follow it for WAKE_FOLLOW_SECONDS (0: not at all).
    void Follow(int row, WakeFollower::Goal goal = WakeFollower::Goal::Up);
    // Ends every follow (the window closes); nothing more is reported.
    void Stop();

    // "waking 12 s" ("going down 12 s") for a row that is followed, else empty.
    QString MarkOverlay(int row) const;
    // Followed after a wake (not after a shut down or a suspend).
    bool IsWaking(HostArray::HostId id) const;
    int WakingCount() const;

  signals:
    // A follow ended; text is what the notification says. row is the host's row now.
    void Ended(int row, const QString& text);
    // The set of waking hosts changed.
    void WakingChanged();

  private:
    struct Waking {
        WakeFollower::Clock::time_point sentAt;
        int limitSeconds = 0;
        WakeFollower::Goal goal = WakeFollower::Goal::Up;
    };
    void OnReport(const WakeFollower::Report& report);
    int RowOf(HostArray::HostId id) const;

    HostArray& hosts_;
    HostListView& list_;
    const Options& options_;
    std::map<HostArray::HostId, Waking> waking_;
    QTimer ticks_;
    DesktopNotifications notifications_;
    WakeFollower follower_;  // last: its thread ends before the members it reports to
};
