/*
 * Builds the text of a mark's tip from the state's name, the note of the last probe and the
 * probe's time, using the translated resource strings. AnswerText turns the probe's answer into
 * the middle part.
 */
#include "ui/hostlist/PresenceTip.h"

#include <QDateTime>

#include "core/base/Address.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/hostlist/PresenceMarks.h"

namespace {

QString Milliseconds(std::chrono::microseconds took) {
    // Converts microseconds to milliseconds, with two decimals below 1 ms and one decimal above:
    // 850 µs gives "0.85" and 1234 µs gives "1.2".
    const double ms = static_cast<double>(took.count()) / 1000.0;
    return QString::number(ms, 'f', ms < 1.0 ? 2 : 1);
}

// What answered, as the note of the probe says.
QString AnswerText(const PresenceAnswer& answer) {
    switch (answer.state) {
        case PresenceState::Up:
            // An up host shows the port and the time when the answer came by TCP; any other source
            // is shown as ICMP.
            if (answer.by == PresenceSource::Tcp) {
                return res::String(res::IDS_PRESENCE_BY_TCP)
                    .arg(QString::number(answer.port), Milliseconds(answer.took));
            }
            return res::String(res::IDS_PRESENCE_BY_ICMP).arg(Milliseconds(answer.took));
        case PresenceState::Silent:
            return res::String(res::IDS_PRESENCE_ARP_ONLY);
        case PresenceState::Other:
            return res::String(res::IDS_PRESENCE_OTHER_MAC)
                .arg(answer.mac ? QString::fromStdString(NET_FormatMac(*answer.mac))
                                : QStringLiteral("?"));
        case PresenceState::Down:
            return res::String(res::IDS_PRESENCE_NO_ANSWER);
        case PresenceState::Unknown:
            break;
    }
    return res::String(res::IDS_PRESENCE_NOT_PROBED);
}

}  // namespace

QString PresenceTipText(PresenceState state, const std::optional<PresenceNotes::Note>& note,
                        bool probeable) {
    const QString name = res::String(MarkFor(state).nameId);
    // Unknown or unprobeable hosts get the untimed form. Its reason reads "not probed" only when
    // the host can be probed, which here means only for Unknown.
    if (state == PresenceState::Unknown || !probeable) {
        return res::String(res::IDS_PRESENCE_TIP_UNTIMED)
            .arg(name, res::String(probeable ? res::IDS_PRESENCE_NOT_PROBED
                                             : res::IDS_PRESENCE_NOT_PROBEABLE));
    }
    if (!note) {
        return name;
    }
    // The note's time point is cut to whole seconds and shown in local time as hours, minutes and
    // seconds.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::seconds>(note->at.time_since_epoch()).count());
    return res::String(res::IDS_PRESENCE_TIP)
        .arg(name, AnswerText(note->answer), at.toString(QStringLiteral("HH:mm:ss")));
}
