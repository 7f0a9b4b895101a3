// Shut Down and Suspend over SSH: one question for the selected hosts, then ssh for each in
// turn while the window goes on painting. The plan, the command and the wording of each
// outcome are the engine's; the window asks and shows.
#include <QStringList>

#include "engine/SshPower.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/window/EngineMessage.h"
#include "ui/kit/MessageBox.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/NudgerDlg.h"
#include "ui/kit/ResponsiveWait.h"
#include "ui/kit/WaitCursor.h"
#include "ui/kit/WindowClose.h"
#include "ui/window/WakeFollowView.h"

void CNudgerDlg::OnSshShutdown() {
    PowerSelectedHosts(false);
}

void CNudgerDlg::OnSshSuspend() {
    PowerSelectedHosts(true);
}

void CNudgerDlg::PowerSelectedHosts(bool suspend) {
    const std::vector<int> rows = m_editor->SelectedRows();
    if (rows.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    const int question = suspend ? res::IDS_CONFIRM_SSH_SUSPEND : res::IDS_CONFIRM_SSH_SHUTDOWN;
    if (NudgerMessageBox(this, res::String(question), MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    const engine::PowerAction action =
        suspend ? engine::PowerAction::Suspend : engine::PowerAction::Shutdown;
    const HeldClose heldClose(*this);  // through every host's ssh and message
    QStringList accepted;
    for (const int row : rows) {
        const std::optional<tHostInfo> host = m_editor->HostAt(row);
        if (!host) {
            continue;
        }
        LoadCurrentHostFields(row);
        engine::PowerResult result;
        {
            const WaitCursor wait;
            // ssh may wait up to its deadline on a host that does not answer.
            RunWhileResponsive(*this, [&result, &host, action] {
                result = engine::PowerHost(*host, action, engine::RelayTimes{});
            });
        }
        // A failure for one host does not stop the others; what was run is told at the end.
        if (result.accepted) {
            accepted.append(EngineMessageText(result.message));
            // Followed, as a wake is, until it is gone: the end is told as a follow's is.
            if (m_wakeFollow) {
                m_wakeFollow->Follow(row, WakeFollower::Goal::Gone);
            }
        } else {
            ShowEngineMessage(this, result.message);
        }
    }
    if (!accepted.isEmpty()) {
        NudgerMessageBox(this, accepted.join(QLatin1Char('\n')));
    }
}
