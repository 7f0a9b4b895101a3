/*
 * Follows hosts after a wake, shutdown or suspend, keeping on the window's thread a map from host
 * id to send time, limit and goal, while WakeFollower probes elsewhere and reports back. Follow
 * adds an entry and starts a one-second timer that repaints the list, so MarkOverlay's elapsed
 * time advances. Reports are queued onto this object; OnReport drops the entry when a follow ends,
 * stops the timer once the map is empty and emits WakingChanged and Ended. Stop clears everything
 * at once.
 */
#include "ui/window/WakeFollowView.h"

#include <algorithm>

#include "monitor/HostProbe.h"
#include "ui/window/FollowTexts.h"
#include "ui/hostlist/HostListView.h"

WakeFollowView::WakeFollowView(HostArray& hosts, HostListView& list, const Options& options,
                               QObject* parent)
    : QObject(parent),
      hosts_(hosts),
      list_(list),
      options_(options),
      follower_(hosts, [this](const WakeFollower::Report& report) {
          // Handled on the window's thread; a view that is gone meanwhile takes nothing.
          QMetaObject::invokeMethod(
              this, [this, report] { OnReport(report); }, Qt::QueuedConnection);
      }) {
    // One repaint a second, matching the whole seconds the mark counts.
    ticks_.setInterval(1000);
    connect(&ticks_, &QTimer::timeout, this, [this] { list_.viewport()->update(); });
}

WakeFollowView::~WakeFollowView() {
    // Stopping here ends the follower before the map and timer are destroyed.
    Stop();
}

void WakeFollowView::Stop() {
    follower_.Stop();
    // Reports already queued then find no entry and return at 715.
    waking_.clear();
    ticks_.stop();
}

bool WakeFollowView::IsWaking(HostArray::HostId id) const {
    const auto it = waking_.find(id);
    // Follows with goal Gone are in the map too, and are not counted as waking.
    return it != waking_.end() && it->second.goal == WakeFollower::Goal::Up;
}

int WakeFollowView::WakingCount() const {
    return static_cast<int>(std::count_if(waking_.begin(), waking_.end(), [](const auto& w) {
        return w.second.goal == WakeFollower::Goal::Up;
    }));
}

void WakeFollowView::Follow(int row, WakeFollower::Goal goal) {
    // Keyed by id, not row, so a follow survives its row moving.
    const std::optional<HostArray::Entry> entry = hosts_.EntryAt(row);
    // An address no probe is sent to (a broadcast address, say) cannot be seen coming up.
    if (!entry || options_.WAKE_FOLLOW_SECONDS <= 0 || !IsProbeable(entry->host)) {
        return;
    }
    const auto sentAt = WakeFollower::Clock::now();
    // A second Follow for the same host replaces its entry, restarting the count from now.
    waking_[entry->id] = {sentAt, options_.WAKE_FOLLOW_SECONDS, goal};
    // The window's current options go to the follower with each follow.
    follower_.SetOptions(options_);
    follower_.Follow(entry->id, sentAt, std::chrono::seconds(options_.WAKE_FOLLOW_SECONDS), goal);
    // A running timer is left alone, so a new follow does not shift the tick.
    if (!ticks_.isActive()) {
        ticks_.start();
    }
    list_.viewport()->update();
    emit WakingChanged();
}

QString WakeFollowView::MarkOverlay(int row) const {
    // Nothing followed: no row lookup needed.
    if (waking_.empty()) {
        return {};
    }
    const std::optional<HostArray::Entry> entry = hosts_.EntryAt(row);
    if (!entry) {
        return {};
    }
    const auto it = waking_.find(entry->id);
    if (it == waking_.end()) {
        return {};
    }
    const auto since = WakeFollower::Clock::now() - it->second.sentAt;
    return it->second.goal == WakeFollower::Goal::Up ? WakingMarkText(since)
                                                     : GoingDownMarkText(since);
}

int WakeFollowView::RowOf(HostArray::HostId id) const {
    // Linear search over a snapshot of the entries; -1 when the id is not among them.
    const std::vector<HostArray::Entry> entries = hosts_.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void WakeFollowView::OnReport(const WakeFollower::Report& report) {
    if (!report.ended) {
        return;  // a state seen on the way; the mark goes on counting
    }
    const auto it = waking_.find(report.id);
    if (it == waking_.end()) {
        return;  // stopped meanwhile
    }
    // Copied out before erase, which invalidates it.
    const int limitSeconds = it->second.limitSeconds;
    const WakeFollower::Goal goal = it->second.goal;
    waking_.erase(it);
    if (waking_.empty()) {
        ticks_.stop();
    }
    const std::optional<tHostInfo> host = hosts_.Find(report.id);
    // Repaint and signal come before the host check, so even a removed host's mark disappears.
    list_.viewport()->update();
    emit WakingChanged();
    if (!host) {
        return;  // removed while it was followed
    }
    QString text;
    if (goal == WakeFollower::Goal::Up)
        text = report.reached ? FollowUpText(*host, report.elapsed)
                              : FollowNotUpText(*host, limitSeconds, report.state);
    else
        text = report.reached ? FollowDownText(*host, report.elapsed)
                              : FollowNotDownText(*host, limitSeconds, report.state);
    // The desktop notification depends on NOTIFY; Ended is emitted either way.
    if (options_.NOTIFY != 0) {
        notifications_.Show(report.id, text);
    }
    emit Ended(RowOf(report.id), text);
}
