// Host list editing commands. Hooks: routed by the command table, filled in with the
// editing commands.
#include "ui/NudgerDlg.h"

void CNudgerDlg::OnAppend() {}
void CNudgerDlg::OnInsert() {}
void CNudgerDlg::OnEdit() {}
void CNudgerDlg::OnRemove() {}
void CNudgerDlg::OnCut() {}
void CNudgerDlg::OnCopy() {}
void CNudgerDlg::OnPaste() {}
void CNudgerDlg::OnSelectAll() {}
void CNudgerDlg::OnMoveUp() {}
void CNudgerDlg::OnMoveDown() {}

// The edit of one row; false for a row that does not exist.
bool CNudgerDlg::EditHost(int /*row*/) {
    return false;
}
void CNudgerDlg::MoveHostUp(int /*row*/) {}
void CNudgerDlg::MoveHostDown(int /*row*/) {}
