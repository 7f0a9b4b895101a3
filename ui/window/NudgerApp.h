#pragma once

#include <functional>

class CNudgerDlg;

// The application: checks that the system offers IPv4 sockets, then runs the main window
// until it closes. There is one per process, created in main.
class CNudgerApp {
  public:
    using SocketCheck = std::function<bool()>;

    // socketCheck stands in for the start of the socket library (tests make it fail).
    explicit CNudgerApp(SocketCheck socketCheck = &CNudgerApp::StartSockets);

    // The whole life of the program. Always false: nothing runs once it returns.
    bool InitInstance();

    // The main window while it runs, else nullptr.
    CNudgerDlg* MainWindow() const { return m_pMainWnd; }

    // True when an IPv4 socket can be opened.
    static bool StartSockets();

  private:
    SocketCheck m_socketCheck;
    CNudgerDlg* m_pMainWnd = nullptr;
};
