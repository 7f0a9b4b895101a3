#pragma once

#include <string>

#include "ui/dialogs/NetLookups.h"
#include "ui/kit/TemplateDialog.h"

class QLineEdit;
class QPushButton;

// Get IP Address (template 132): a host name to its IPv4 address. As a tool (m_bShowOk
// off) OK is hidden and Cancel reads "Close"; as a picker (m_bShowOk on) OK runs the look-up
// once more and closes with OK whatever it found: m_strIpAddress then holds the address it
// found, or, when it found none, the text the IP field showed.
//
// Controls: edit1009 host name, edit1012 IP address (read-only), button1013 "Get IP
// Address", button1 OK, button2 Cancel.
class CGetIpDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    explicit CGetIpDlg(QWidget* parent = nullptr);

    bool m_bShowOk = false;
    std::string m_strHostName;   // control 1009
    std::string m_strIpAddress;  // control 1012
    NetLookups m_lookups;

    // Reads the controls, then looks the host name up; false (after message 120) when it
    // has no IPv4 address.
    bool GetIpAddress();
    void OnGetIpAddress();  // button 1013
    void OnOK();

  protected:
    void OnInitDialog() override;

  private:
    void UpdateData(bool save);

    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* hostName_ = nullptr;
    QLineEdit* ipAddress_ = nullptr;
};
