#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/HostInfo.h"
#include "ui/dialogs/NetLookups.h"
#include "ui/kit/TemplateDialog.h"

class IpAddressEdit;
class QLineEdit;
class QPushButton;

// The host edit dialog (template 133): one host's five texts. The caller sets the members,
// runs DoModal and, after OK, takes the five texts back. OK needs a full IP address and
// fills a blank or partial netmask with the class netmask; the three "Get..." buttons fetch
// the host name, the IP address (with the MAC address) or the MAC address through the
// lookup dialogs opened as pickers.
//
// The texts come back no longer than the host record holds them: the host name and comment
// fields take at most 127 UTF-8 bytes, the MAC field 31.
//
// Controls: edit1006 host name, edit1007 comment, ip1002 IP address, ip1003 netmask,
// edit1000 MAC address, button1010 / button1009 / button1008 the Get... buttons, button1 OK,
// button2 Cancel. Below the template's controls, buttonAdvanced opens the Advanced part
// (CHostAdvancedDlg) on m_power, which OK hands back with the five texts.
class CHostEditDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    explicit CHostEditDlg(QWidget* parent = nullptr);

    std::string m_strHostName;
    std::string m_strComment;
    std::string m_strIpAddress;
    std::string m_strNetMask = "255.255.255.0";
    std::string m_strMacAddress;
    HostPower m_power;  // the Advanced part: SSH power-off and the SecureOn password

    // The look-ups of the Get... buttons and of the pickers they open.
    NetLookups m_lookups;

    void OnOK();
    void OnGetHostName();    // button 1010
    void OnGetIpAddress();   // button 1009
    void OnGetMacAddress();  // button 1008
    void OnAdvanced();

  protected:
    void OnInitDialog() override;

  private:
    void OnIpAddressFieldChanged();
    void ProposeClassNetmask(std::uint32_t address);
    void ReadEdits();
    void FillEdits();
    // The first steps of every Get... button: the edits and a full IP address into members.
    void ReadForLookup();

    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* hostName_ = nullptr;
    IpAddressEdit* ipAddress_ = nullptr;
    QPushButton* getIp_ = nullptr;
    IpAddressEdit* netMask_ = nullptr;
    // The class netmask the dialog last filled in itself; a change of the address may replace
    // it, never a netmask the user set.
    std::optional<std::uint32_t> proposedNetmask_;
    QLineEdit* macAddress_ = nullptr;
    QPushButton* getMac_ = nullptr;
    QLineEdit* comment_ = nullptr;
    QPushButton* getHost_ = nullptr;
};
