#pragma once

#include <cstddef>
#include <string>

#include "ui/dialogs/NetLookups.h"
#include "ui/kit/TemplateDialog.h"

class IpAddressEdit;
class QLineEdit;
class QPushButton;

// Get Host Name (template 136): an IPv4 address to its host name. As a tool (m_bShowOk off)
// OK is hidden and Cancel reads "Close"; as a picker (m_bShowOk on) OK runs the look-up once
// more and closes with OK whatever it found: m_strHostName then holds the name it found, or,
// when it found none, the text of the name field (which the user may have typed).
//
// The name field holds at most 63 UTF-8 bytes; a longer name found is cut to that.
//
// Controls: ip1002 IP address, edit1006 host name, button1007 "Get...", button1 OK,
// button2 Cancel.
class CGetHostDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    static constexpr std::size_t kHostNameFieldMax = 63;

    explicit CGetHostDlg(QWidget* parent = nullptr);

    std::string m_strIpAddress;  // start value of the address control; then the last looked up
    bool m_bShowOk = false;
    std::string m_strHostName;  // control 1006
    NetLookups m_lookups;

    // Reads the controls; with a full address, looks its name up (message 122 when there is
    // none). An incomplete address does nothing at all. True when a name was found.
    bool GetHostName();
    void OnGetHostName();  // button 1007
    void OnOK();

    IpAddressEdit& AddressControl() const { return *ipAddress_; }

  protected:
    void OnInitDialog() override;

  private:
    void UpdateData(bool save);

    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    IpAddressEdit* ipAddress_ = nullptr;
    QLineEdit* hostName_ = nullptr;
};
