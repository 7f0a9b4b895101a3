#pragma once

#include <string>

#include "ui/dialogs/NetLookups.h"
#include "ui/kit/TemplateDialog.h"

class QLineEdit;
class QPushButton;

// Get MAC Address (template 135): a host name or IPv4 address to its MAC address. As a tool
// (m_bShowOk off) OK is hidden and Cancel reads "Close"; as a picker (m_bShowOk on) OK runs
// the look-up once more and closes only when it succeeds, with its result in
// m_strMacAddress; after a failure (and its message) the dialog stays open.
//
// Controls: edit1006 host name or address, edit1000 MAC address (read-only), button1008
// "Get MAC Address", button1 OK, button2 Cancel.
class CGetMacAddrDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    explicit CGetMacAddrDlg(QWidget* parent = nullptr);

    bool m_bShowOk = false;
    std::string m_strHost;        // control 1006, as typed
    std::string m_strMacAddress;  // control 1000
    NetLookups m_lookups;

    // Looks up the MAC address of m_strHost (already read from its control); false after
    // message 121, 120 or 102.
    bool GetMacAddress();
    void OnGetMacAddress();  // button 1008
    void OnOK();

  protected:
    void OnInitDialog() override;

  private:
    void UpdateData(bool save);

    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* macAddress_ = nullptr;
};
