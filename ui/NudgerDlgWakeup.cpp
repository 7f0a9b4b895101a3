// Wake-up and remote shutdown: the Wakeup command, the wake of one host (also reached by a
// double-click in the mark column) and the Shutdown Windows Host command.
#include <QApplication>

#include "core/Settings.h"
#include "core/base/Address.h"
#include "net/LocalAddress.h"
#include "net/MagicPacket.h"
#include "net/RemoteShutdown.h"
#include "net/SystemError.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/MessageBox.h"
#include "ui/NudgerDlg.h"

namespace {

// The busy cursor for the life of a command.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

int CNudgerDlg::SendMagicPacket(const std::string& ipAddr, const std::string& netMask,
                                const std::string& macAddr) {
    int errorCode = 0;
    const int result = WOL_SendMagicPacket(ipAddr, netMask, macAddr, m_options.PORT_NO, &errorCode);
    switch (result) {
        case kWolSent:
            break;
        case kWolNoAddress:
            NudgerMessageBox(this, res::String(res::IDS_IP_ADDRESS_NOT_SET));
            break;
        case kWolBadMac:
            NudgerMessageBox(this, res::String(res::IDS_ILLEGAL_MAC_ADDRESS));
            break;
        default:
            NudgerMessageBox(
                this, res::FormatText(QStringLiteral("sendto(): %s"),
                                      {QString::fromStdString(GetSystemErrorText(errorCode))}));
            break;
    }
    return result;
}

bool CNudgerDlg::WakeupHost(int index) {
    const std::optional<tHostInfo> host = m_hosts.At(index);
    if (!host) {
        return false;
    }
    const std::string address = host->szIpAddr;
    const std::string macAddr = host->szMacAddr;
    std::string netMask = host->szNetMask;
    if (address.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_IP_ADDRESS_NOT_SET));
        return false;
    }
    if (macAddr.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_ILLEGAL_MAC_ADDRESS));
        return false;
    }
    if (netMask.empty()) {
        // For this wake only: the record keeps its empty netmask.
        netMask = NET_FormatIPv4(NET_ClassNetmask(NET_ParseIPv4(address)));
    }
    if (m_options.CHECK_NETWORK_SEGMENT != 0 &&
        !NET_IsSameSegment(NET_ParseIPv4(address), NET_ParseIPv4(netMask), NET_GetLocalAddress())) {
        const QString question =
            res::FormatText(QStringLiteral("%s(%s)%s"),
                            {QString::fromUtf8(host->szHostName), QString::fromStdString(address),
                             res::String(res::IDS_OTHER_NETWORK)});
        if (NudgerMessageBox(this, question, MsgButtons::YesNo) != MsgAnswer::Yes) {
            return false;
        }
    }
    return SendMagicPacket(address, netMask, macAddr) == kWolSent;
}

void CNudgerDlg::OnWakeup() {
    const WaitCursor wait;
    int firstSelected = -1;
    const int rows = m_listHost->RowCount();
    for (int row = 0; row < rows; ++row) {
        if (!m_listHost->IsSelected(row)) {
            continue;
        }
        if (firstSelected < 0) {
            firstSelected = row;
        }
        const std::optional<tHostInfo> host = m_hosts.At(row);
        if (!host) {
            break;
        }
        // The command checks the MAC first; a missing field ends it without DEFAULT_HOST.
        if (host->szMacAddr[0] == '\0') {
            NudgerMessageBox(this, res::String(res::IDS_ILLEGAL_MAC_ADDRESS));
            return;
        }
        if (host->szIpAddr[0] == '\0') {
            NudgerMessageBox(this, res::String(res::IDS_IP_ADDRESS_NOT_SET));
            return;
        }
        if (!WakeupHost(row)) {
            break;
        }
    }
    if (firstSelected < 0) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    WriteDefaultHost(m_strSettingsPath, firstSelected);
    RequestRefresh();
    UpdateToolbarState();
}

void CNudgerDlg::OnShutdown() {
    const int rows = m_listHost->RowCount();
    if (rows == 0) {
        return;
    }
    if (NudgerMessageBox(this, res::String(res::IDS_CONFIRM_SHUTDOWN), MsgButtons::YesNo) !=
        MsgAnswer::Yes) {
        return;
    }
    for (int row = 0; row < rows; ++row) {
        if (m_listHost->IsSelected(row)) {
            ShutdownHost(row);  // a failure for one host does not stop the others
        }
    }
}

void CNudgerDlg::ShutdownHost(int row) {
    if (row < 0 || row >= m_listHost->RowCount()) {
        return;
    }
    const WaitCursor wait;
    const std::string address = m_listHost->Rows().Text(row, 3).toStdString();
    if (address.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_HOST_ADDRESS_EMPTY));
        return;
    }
    if (CMD_RemoteShutdown(address) != 0) {
        NudgerMessageBox(this, res::String(res::IDS_SHUTDOWN_FAILED));
    }
}
