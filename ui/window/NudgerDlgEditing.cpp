// Host list editing commands: Append, Insert, Edit, Remove, Cut, Copy, Paste, Select All,
// Move Up and Move Down. Each keeps row i of the list and host i of the array together.
#include <QDialog>

#include "engine/HostTransfer.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/window/ClipboardText.h"
#include "ui/window/EngineMessage.h"
#include "ui/dialogs/HostEditDlg.h"
#include "ui/kit/MessageBox.h"
#include "ui/window/NudgerDlg.h"

namespace {

constexpr const char* kDefaultNetMask = "255.255.255.0";

// A host record of the texts that columns 1 to 5 of a row show.
tHostInfo HostOfRow(const HostListModel& rows, int row) {
    return MakeHostInfo(rows.Text(row, 1).toStdString(), rows.Text(row, 2).toStdString(),
                        rows.Text(row, 3).toStdString(), rows.Text(row, 4).toStdString(),
                        rows.Text(row, 5).toStdString());
}

// Runs the host edit dialog on the five texts; after OK they hold the dialog's texts.
struct HostTexts {
    std::string hostName, comment, ipAddr, netMask, macAddr;
    HostPower power = {};  // the dialog's Advanced part
};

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

bool CNudgerDlg::AddNewHost(int index) {
    HostTexts texts;
    texts.netMask = m_strCurNetMask.empty() ? kDefaultNetMask : m_strCurNetMask;
    if (!RunHostEdit(this, texts)) {
        return false;
    }
    m_strCurHostName = texts.hostName;
    m_strCurComment = texts.comment;
    m_strCurIpAddr = texts.ipAddr;
    m_strCurNetMask = texts.netMask;
    m_strCurMacAddr = texts.macAddr;

    tHostInfo host =
        MakeHostInfo(texts.hostName, texts.comment, texts.ipAddr, texts.netMask, texts.macAddr);
    SetPower(host, texts.power);
    // Column 0 as a rebuild prepares it for a host that is not active.
    HostListModel::Row row(std::array<std::string_view, kColumnCount>{
        "", host.szHostName, host.szComment, host.szIpAddr, host.szNetMask, host.szMacAddr});
    if (m_options.ACTIVE_MARK_TYPE == 0) {
        row.stateImage = 1;
        row.indent = MarkIndent(m_columnWidths[0]);
    }
    HostList().Rows().InsertRow(index, std::move(row));
    m_hosts.Insert(index, host);
    CheckHosts(index);
    UpdateActiveMarks(index);
    return true;
}

void CNudgerDlg::OnAppend() {
    const int count = m_listHost->RowCount();
    if (count >= m_options.MAX_HOST_NUM) {
        NudgerMessageBox(this, res::String(res::IDS_MAX_HOSTS_EXCEEDED));
        return;
    }
    AddNewHost(count);
    UpdateToolbarState();
}

void CNudgerDlg::OnInsert() {
    if (m_listHost->SelectedCount() > 1) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_ONLY_ONE));
        return;
    }
    const int count = m_listHost->RowCount();
    if (count >= m_options.MAX_HOST_NUM) {
        NudgerMessageBox(this, res::String(res::IDS_MAX_HOSTS_EXCEEDED));
        return;
    }
    const int first = m_listHost->FirstSelected();
    AddNewHost(first >= 0 ? first : count);
    UpdateToolbarState();
}

void CNudgerDlg::OnEdit() {
    const int selected = m_listHost->SelectedCount();
    if (selected > 1) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_ONLY_ONE));
        return;
    }
    if (selected == 0) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    EditHost(m_listHost->FirstSelected());
    UpdateToolbarState();
}

bool CNudgerDlg::EditHost(int row) {
    if (row < 0 || row >= m_listHost->RowCount()) {
        return false;
    }
    LoadCurrentHostFields(row);
    const tHostInfo stored = m_hosts.At(row).value_or(MakeHostInfo());
    HostTexts texts{m_strCurHostName, m_strCurComment, m_strCurIpAddr,
                    m_strCurNetMask,  m_strCurMacAddr, PowerOf(stored)};
    if (!RunHostEdit(this, texts)) {
        return true;
    }
    m_strCurHostName = texts.hostName;
    m_strCurComment = texts.comment;
    m_strCurIpAddr = texts.ipAddr;
    m_strCurNetMask = texts.netMask;
    m_strCurMacAddr = texts.macAddr;

    tHostInfo host = MakeHostInfo(texts.hostName, texts.comment, texts.ipAddr, texts.netMask,
                                  texts.macAddr, stored.bActive);
    SetPower(host, texts.power);
    m_hosts.Replace(row, host);
    HostListModel& rows = m_listHost->Rows();
    rows.SetText(row, 0, QString());
    rows.SetText(row, 1, QString::fromUtf8(host.szHostName));
    rows.SetText(row, 2, QString::fromUtf8(host.szComment));
    rows.SetText(row, 3, QString::fromUtf8(host.szIpAddr));
    rows.SetText(row, 4, QString::fromUtf8(host.szNetMask));
    rows.SetText(row, 5, QString::fromUtf8(host.szMacAddr));
    CheckHosts(row);
    UpdateActiveMarks(row);
    return true;
}

void CNudgerDlg::OnRemove() {
    const int selected = m_listHost->SelectedCount();
    if (selected == 0) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    if (selected > 1 && NudgerMessageBox(this, res::String(res::IDS_CONFIRM_REMOVE_SELECTED),
                                         MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    const std::vector<int> rows = m_listHost->SelectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (selected == 1) {
            const QString question =
                res::Format(res::IDS_CONFIRM_DELETE,
                            {m_listHost->Rows().Text(row, 1), m_listHost->Rows().Text(row, 3)});
            if (NudgerMessageBox(this, question, MsgButtons::YesNo) != MsgAnswer::Yes) {
                continue;
            }
        }
        m_listHost->Rows().DeleteRow(row);
        m_hosts.Remove(row);
    }
    UpdateToolbarState();
}

void CNudgerDlg::OnCut() {
    const std::vector<int> rows = m_listHost->SelectedRows();
    if (rows.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    std::vector<tHostInfo> hosts;
    for (int row : rows) {
        hosts.push_back(HostOfRow(m_listHost->Rows(), row));
    }
    // Only hosts that are safely on the clipboard are removed: a failed write would
    // otherwise lose them.
    if (CLIP_SetText(engine::ExportHosts(hosts, engine::ExportEnd::None)) == 0) {
        return;
    }
    int removed = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        removed += m_hosts.Remove(*it) ? 1 : 0;
    }
    if (removed > 0) {
        RebuildHostList();
        RequestRefresh();
    }
}

void CNudgerDlg::OnCopy() {
    const std::vector<int> rows = m_listHost->SelectedRows();
    if (rows.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    std::vector<tHostInfo> hosts;
    for (int row : rows) {
        hosts.push_back(HostOfRow(m_listHost->Rows(), row));
        m_listHost->SetSelected(row, false);
    }
    CLIP_SetText(engine::ExportHosts(hosts, engine::ExportEnd::None));
}

void CNudgerDlg::OnPaste() {
    const int first = m_listHost->FirstSelected();
    const int start = first >= 0 ? first : m_listHost->RowCount();
    std::string text;
    if (CLIP_GetText(text) <= 0) {
        NudgerMessageBox(this, res::String(res::IDS_NO_PASTE_DATA));
        return;
    }
    const engine::ImportedHosts imported = engine::ReadImportText(text, engine::ImportRules{});
    // Hosts past the limit would not be read back at the next start.
    const std::size_t fitting =
        engine::HostsThatFit(m_hosts.Count(), imported.hosts.size(), m_options.MAX_HOST_NUM,
                             engine::ImportLimit::UpToTheLimit);
    int next = start;
    for (std::size_t i = 0; i < fitting; ++i) {
        if (m_hosts.Insert(next, imported.hosts[i])) {
            ++next;
        }
    }
    for (const engine::Message& message :
         engine::ImportMessages(fitting < imported.hosts.size(), imported)) {
        ShowEngineMessage(this, message);
    }
    if (next > start) {
        RebuildHostList();
        m_listHost->SelectRows(start, next - 1);
        RequestRefresh();
    }
}

void CNudgerDlg::OnSelectAll() {
    m_listHost->SelectRows(0, m_listHost->RowCount() - 1);
}

// Move Up and Move Down: exactly one row selected.
static bool OneRowSelected(CNudgerDlg& dlg) {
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
    MoveHostUp(m_listHost->FirstSelected());
    UpdateToolbarState();
}

void CNudgerDlg::OnMoveDown() {
    if (!OneRowSelected(*this)) {
        return;
    }
    MoveHostDown(m_listHost->FirstSelected());
    UpdateToolbarState();
}

void CNudgerDlg::MoveHostUp(int row) {
    if (row <= 0 || row >= m_hosts.Count()) {
        return;
    }
    m_hosts.Move(row, row - 1);
    RebuildHostList();
    m_listHost->SetSelected(row - 1, true);
    RequestRefresh();
}

void CNudgerDlg::MoveHostDown(int row) {
    if (row < 0 || row >= m_hosts.Count() - 1) {
        return;
    }
    m_hosts.Move(row, row + 1);
    RebuildHostList();
    m_listHost->SetSelected(row + 1, true);
    RequestRefresh();
}
