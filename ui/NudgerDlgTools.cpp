// The Tool menu: look-up and ping dialogs, host collection, options. Hooks: routed by the
// command table, filled in with their dialogs.
#include "ui/NudgerDlg.h"

void CNudgerDlg::OnGetIpAddress() {}
void CNudgerDlg::OnGetMacAddress() {}
void CNudgerDlg::OnGetHostName() {}
void CNudgerDlg::OnSendIcmp() {}
void CNudgerDlg::OnOption() {}
