// Wake-up and remote shutdown. Hooks: routed by the command table and the double-click,
// filled in with the wake-up and shutdown commands.
#include "ui/NudgerDlg.h"

void CNudgerDlg::OnWakeup() {}

// Wakes the host at index; true when a packet was sent (every failure already shown).
bool CNudgerDlg::WakeupHost(int /*index*/) {
    return false;
}

void CNudgerDlg::OnShutdown() {}
