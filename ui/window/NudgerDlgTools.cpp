// The Tool menu: the look-up and ping dialogs and the options.
#include "ui/dialogs/GetHostDlg.h"
#include "ui/dialogs/GetIpDlg.h"
#include "ui/dialogs/GetMacAddrDlg.h"
#include "ui/window/NudgerDlg.h"
#include "ui/dialogs/OptionDlg.h"
#include "ui/dialogs/SendIcmpDlg.h"

// The tools run in tool mode with empty fields; nothing they find is used.
void CNudgerDlg::OnGetIpAddress() {
    CGetIpDlg dialog(this);
    dialog.DoModal();
}

void CNudgerDlg::OnGetMacAddress() {
    CGetMacAddrDlg dialog(this);
    dialog.DoModal();
}

void CNudgerDlg::OnGetHostName() {
    CGetHostDlg dialog(this);
    dialog.DoModal();
}

void CNudgerDlg::OnSendIcmp() {
    CSendIcmpDlg dialog(m_options, this);
    dialog.DoModal();
}

void CNudgerDlg::OnOption() {
    COptionDlg dialog(m_options, this);
    if (dialog.DoModal() != QDialog::Accepted) {
        return;
    }
    const Options& chosen = dialog.m_options;
    m_options.ICMP_TIME_OUT = chosen.ICMP_TIME_OUT;
    m_options.PORT_NO = chosen.PORT_NO;
    m_options.MAX_HOST_NUM = chosen.MAX_HOST_NUM;
    m_options.INIT_REFRESH = chosen.INIT_REFRESH;
    m_options.NO_EXTERNAL_COMMAND = chosen.NO_EXTERNAL_COMMAND;
    m_options.CHECK_NETWORK_SEGMENT = chosen.CHECK_NETWORK_SEGMENT;
    m_options.AUTO_REFRESH = chosen.AUTO_REFRESH;
    m_options.TIMER_INTERVAL = chosen.TIMER_INTERVAL;
    m_options.ACTIVE_MARK_BACK_COLOR = chosen.ACTIVE_MARK_BACK_COLOR;
    m_options.ACTIVE_MARK_TEXT_COLOR = chosen.ACTIVE_MARK_TEXT_COLOR;
    m_options.ACTIVE_MARK_TEXT = chosen.ACTIVE_MARK_TEXT;
    m_options.WAKE_FOLLOW_SECONDS = chosen.WAKE_FOLLOW_SECONDS;
    m_options.NOTIFY = chosen.NOTIFY;
    m_options.CLOSE_TO_TRAY = chosen.CLOSE_TO_TRAY;
    m_options.PRESENCE_TCP_PORTS = chosen.PRESENCE_TCP_PORTS;
    m_options.PRESENCE_CHECK_MAC = chosen.PRESENCE_CHECK_MAC;
    // The worker probes with the new timeout and method from its next pass on.
    m_statusWorker->SetOptions(m_options);
    if (chosen.ACTIVE_MARK_TYPE != m_options.ACTIVE_MARK_TYPE) {
        SetActiveMarkType(chosen.ACTIVE_MARK_TYPE);
    }
    SetAutoRefresh(chosen.AUTO_REFRESH);
    RequestRefresh();
}
