// Host list editing commands: Append, Insert, Edit, Remove, Cut, Copy, Paste, Select All,
// Move Up and Move Down. Each asks what it must, then hands the change to the host-list
// editor, which keeps row i of the list and host i of the array together.
#include <QDialog>
#include <span>

#include "engine/HostTransfer.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/window/ClipboardText.h"
#include "ui/window/EngineMessage.h"
#include "ui/dialogs/HostEditDlg.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/kit/MessageBox.h"
#include "ui/window/NudgerDlg.h"

namespace {

// Offered in a new host's dialog only while the current fields hold no net mask; after any add or
// edit, the mask last accepted becomes the current one and is offered instead.
constexpr const char* kDefaultNetMask = "255.255.255.0";

// Runs the host edit dialog on the five texts; after OK they hold the dialog's texts.
struct HostTexts {
    std::string hostName, comment, ipAddr, netMask, macAddr;
    HostPower power = {};  // the dialog's Advanced part
};

// Copies all six values into the dialog and copies them back only on Accepted, so a cancel leaves
// texts untouched; the result tells the caller whether there is anything to apply.
bool RunHostEdit(QWidget* parent, HostTexts& texts) {
    CHostEditDlg dialog(parent);
    dialog.m_strHostName = texts.hostName;
    dialog.m_strComment = texts.comment;
    dialog.m_strIpAddress = texts.ipAddr;
    dialog.m_strNetMask = texts.netMask;
    dialog.m_strMacAddress = texts.macAddr;
    dialog.m_power = texts.power;
    if (dialog.DoModal() != QDialog::Accepted) {
        return false;
    }
    texts = {dialog.m_strHostName, dialog.m_strComment, dialog.m_strIpAddress, dialog.m_strNetMask,
             dialog.m_strMacAddress, dialog.m_power};
    return true;
}

}  // namespace

// The dialog's texts become the current host fields.
static void TakeCurrent(CurrentHostFields& current, const HostTexts& texts) {
    // Only the five texts are taken; the power settings are not kept as current, so each new
    // host's dialog starts from a default HostPower.
    current = {texts.hostName, texts.comment, texts.ipAddr, texts.netMask, texts.macAddr};
}

// Opens the dialog for a new host placed at list row index (RowCount appends); returns false on
// cancel or when the editor refuses the host at MAX_HOST_NUM. On success that one row is probed
// and its mark redrawn.
bool CNudgerDlg::AddNewHost(int index) {
    HostTexts texts;
    const std::string& netMask = m_editor->Current().m_strCurNetMask;
    texts.netMask = netMask.empty() ? kDefaultNetMask : netMask;
    if (!RunHostEdit(this, texts)) {
        return false;
    }
    // Done before the insert, so even a host refused at the limit leaves its texts as the ones
    // offered next time.
    TakeCurrent(m_editor->Current(), texts);

    tHostInfo host =
        MakeHostInfo(texts.hostName, texts.comment, texts.ipAddr, texts.netMask, texts.macAddr);
    SetPower(host, texts.power);
    // The array's count, not the rows': a sweep's hosts have no rows until it ends.
    const int row = m_editor->InsertHost(index, host, m_options.MAX_HOST_NUM);
    // Checked again here because the callers' limit check ran before the modal dialog, and the
    // array's count can change while it is open.
    if (row < 0) {
        NudgerMessageBox(this, res::String(res::IDS_MAX_HOSTS_EXCEEDED));
        return false;
    }
    // The new row is probed first so that UpdateActiveMarks draws its mark from a fresh presence
    // flag.
    CheckHosts(row);
    UpdateActiveMarks(row);
    return true;
}

void CNudgerDlg::OnAppend() {
    // Refused before the dialog opens, so the user is not asked for a host that cannot be stored.
    if (m_hosts.Count() >= m_options.MAX_HOST_NUM) {
        NudgerMessageBox(this, res::String(res::IDS_MAX_HOSTS_EXCEEDED));
        return;
    }
    AddNewHost(m_editor->RowCount());
    UpdateToolbarState();
}

void CNudgerDlg::OnInsert() {
    // Two or more selected rows are refused; no selection is allowed and appends.
    if (m_editor->SelectedCount() > 1) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_ONLY_ONE));
        return;
    }
    if (m_hosts.Count() >= m_options.MAX_HOST_NUM) {
        NudgerMessageBox(this, res::String(res::IDS_MAX_HOSTS_EXCEEDED));
        return;
    }
    const int first = m_editor->FirstSelected();
    // With one row selected the new host goes at that row's index; with none, FirstSelected is
    // negative and it goes at the end.
    AddNewHost(first >= 0 ? first : m_editor->RowCount());
    UpdateToolbarState();
}

void CNudgerDlg::OnEdit() {
    const int selected = m_editor->SelectedCount();
    if (selected > 1) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_ONLY_ONE));
        return;
    }
    if (selected == 0) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    // Only reached with exactly one row selected; EditHost's result is not needed here.
    EditHost(m_editor->FirstSelected());
    UpdateToolbarState();
}

// Returns false only when the row has no stored host; a cancelled dialog still returns true.
bool CNudgerDlg::EditHost(int row) {
    const std::optional<tHostInfo> stored = m_editor->HostAt(row);
    if (!stored) {
        return false;
    }
    // Fills the editor's current fields from this row, so the dialog opens on this host's texts.
    LoadCurrentHostFields(row);
    const CurrentHostFields& current = m_editor->Current();
    HostTexts texts{current.m_strCurHostName, current.m_strCurComment, current.m_strCurIpAddr,
                    current.m_strCurNetMask,  current.m_strCurMacAddr, PowerOf(*stored)};
    if (!RunHostEdit(this, texts)) {
        return true;
    }
    TakeCurrent(m_editor->Current(), texts);

    // bActive is carried over from the stored host, so the row keeps its last known presence until
    // CheckHosts below probes it again.
    tHostInfo host = MakeHostInfo(texts.hostName, texts.comment, texts.ipAddr, texts.netMask,
                                  texts.macAddr, stored->bActive);
    SetPower(host, texts.power);
    m_editor->ReplaceHost(row, host);
    CheckHosts(row);
    UpdateActiveMarks(row);
    return true;
}

void CNudgerDlg::OnRemove() {
    const int selected = m_editor->SelectedCount();
    if (selected == 0) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    // Several rows are confirmed once as a whole; a single row gets its own question below, naming
    // the host.
    if (selected > 1 && NudgerMessageBox(this, res::String(res::IDS_CONFIRM_REMOVE_SELECTED),
                                         MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    const std::vector<int> rows = m_editor->SelectedRows();
    // Walks the selection in reverse so that, with rows listed in ascending order, removing a
    // later row never shifts an earlier one still to be removed.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (selected == 1) {
            // If the row has no host, the question is built from MakeHostInfo()'s default fields.
            const tHostInfo host = m_editor->HostAt(row).value_or(MakeHostInfo());
            const QString question =
                res::Format(res::IDS_CONFIRM_DELETE, {QString::fromUtf8(host.szHostName),
                                                      QString::fromUtf8(host.szIpAddr)});
            if (NudgerMessageBox(this, question, MsgButtons::YesNo) != MsgAnswer::Yes) {
                // A No keeps only this row; the loop goes on.
                continue;
            }
        }
        m_editor->RemoveHost(row);
    }
    UpdateToolbarState();
}

void CNudgerDlg::OnCut() {
    const std::vector<int> rows = m_editor->SelectedRows();
    if (rows.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    // Only hosts that are safely on the clipboard are removed: a failed write would
    // otherwise lose them.
    if (CLIP_SetText(engine::ExportHosts(m_editor->HostsAt(rows), engine::ExportEnd::None)) == 0) {
        return;
    }
    // All rows go in one RemoveHosts call; the rebuild and refresh follow only if something
    // changed.
    const HostListEditor::Rebuilt removed = m_editor->RemoveHosts(rows);
    if (removed.changed > 0) {
        ShowRebuilt(removed.selectionLost);
        RequestRefresh();
    }
}

void CNudgerDlg::OnCopy() {
    const std::vector<int> rows = m_editor->SelectedRows();
    if (rows.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    // The hosts are read before the rows are deselected; nothing is removed, so a failed clipboard
    // write is not checked.
    const std::vector<tHostInfo> hosts = m_editor->HostsAt(rows);
    for (int row : rows) {
        m_editor->Select(row, false);
    }
    CLIP_SetText(engine::ExportHosts(hosts, engine::ExportEnd::None));
}

void CNudgerDlg::OnPaste() {
    const int first = m_editor->FirstSelected();
    // Decided before the clipboard is read: the first selected row, else the end of the list.
    const int start = first >= 0 ? first : m_editor->RowCount();
    std::string text;
    // A result of zero or less counts as nothing to paste.
    if (CLIP_GetText(text) <= 0) {
        NudgerMessageBox(this, res::String(res::IDS_NO_PASTE_DATA));
        return;
    }
    const engine::ImportedHosts imported = engine::ReadImportText(text, engine::ImportRules{});
    // Hosts past the limit would not be read back at the next start.
    const std::size_t fitting =
        engine::HostsThatFit(m_hosts.Count(), imported.hosts.size(), m_options.MAX_HOST_NUM,
                             engine::ImportLimit::UpToTheLimit);
    // The rows are in place before a message about the paste is shown over them.
    const HostListEditor::Rebuilt pasted =
        m_editor->InsertHosts(start, std::span(imported.hosts).first(fitting));
    if (pasted.changed > 0) {
        ShowRebuilt(pasted.selectionLost);
    }
    for (const engine::Message& message :
         engine::ImportMessages(fitting < imported.hosts.size(), imported)) {
        ShowEngineMessage(this, message);
    }
    // The refresh is asked for only after every import message has been dismissed.
    if (pasted.changed > 0) {
        RequestRefresh();
    }
}

void CNudgerDlg::OnSelectAll() {
    // On an empty list this asks for the range 0 to -1.
    m_editor->SelectRows(0, m_editor->RowCount() - 1);
}

// Move Up and Move Down: exactly one row selected.
static bool OneRowSelected(CNudgerDlg& dlg) {
    // A free function, so it reads the selection through dlg.HostList() rather than the member
    // editor.
    const int selected = dlg.HostList().SelectedCount();
    if (selected > 1) {
        NudgerMessageBox(&dlg, res::String(res::IDS_SELECT_ONLY_ONE));
        return false;
    }
    if (selected == 0) {
        NudgerMessageBox(&dlg, res::String(res::IDS_SELECT_HOST));
        return false;
    }
    return true;
}

void CNudgerDlg::OnMoveUp() {
    if (!OneRowSelected(*this)) {
        return;
    }
    MoveHostUp(m_editor->FirstSelected());
    UpdateToolbarState();
}

void CNudgerDlg::OnMoveDown() {
    if (!OneRowSelected(*this)) {
        return;
    }
    MoveHostDown(m_editor->FirstSelected());
    UpdateToolbarState();
}

void CNudgerDlg::MoveHostUp(int row) {
    // From row 0 the target is -1; whether anything moves is for the editor to decide, and
    // MoveHost redraws only when it reports a change.
    MoveHost(row, row - 1);
}

void CNudgerDlg::MoveHostDown(int row) {
    // From the last row the target is RowCount; the editor's answer decides as for Move Up.
    MoveHost(row, row + 1);
}

void CNudgerDlg::MoveHost(int row, int to) {
    // ShowRebuilt and the refresh run only when the editor reports changed > 0.
    const HostListEditor::Rebuilt moved = m_editor->MoveHost(row, to);
    if (moved.changed > 0) {
        ShowRebuilt(moved.selectionLost);
        RequestRefresh();
    }
}
