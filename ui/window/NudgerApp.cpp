/*
 * Checks that IPv4 sockets are available, then runs the main window modally with termination
 * signals turned into its close; a failed check shows a message box and starts nothing.
 */
#include "ui/window/NudgerApp.h"

#include <sys/socket.h>
#include <unistd.h>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MessageBox.h"
#include "ui/window/NudgerDlg.h"
#include "ui/kit/SignalCloser.h"

CNudgerApp::CNudgerApp(SocketCheck socketCheck) : m_socketCheck(std::move(socketCheck)) {}

bool CNudgerApp::StartSockets() {
    // Opening and at once closing a UDP socket only tests that IPv4 sockets can be created.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool CNudgerApp::InitInstance() {
    if (!m_socketCheck || !m_socketCheck()) {
        NudgerMessageBox(nullptr, res::String(res::IDS_SOCKETS_INIT_FAILED), MsgButtons::Ok);
        return false;
    }
    CNudgerDlg dlg;
    m_pMainWnd = &dlg;
    {
        // The closer lives only around DoModal, so the previous signal handlers come back before
        // the window is destroyed.
        SignalCloser closer(&dlg);
        dlg.DoModal();
    }
    m_pMainWnd = nullptr;
    return false;
}
