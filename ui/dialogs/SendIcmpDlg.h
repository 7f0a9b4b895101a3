#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Options.h"
#include "ui/kit/TemplateDialog.h"

class QLineEdit;

// Send ICMP (template 137): is a host alive? Send probes the typed host with the window's
// probe (ICMP or the ping command, as NO_EXTERNAL_COMMAND says, waiting ICMP_TIME_OUT) and
// shows "Host %s is alive." or "Host %s is not alive.". Close (button 1) only closes.
//
// Controls: edit1006 host name or address, button1012 "Send", edit1000 status
// (read-only), button1 Close.
class CSendIcmpDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    using Probe = std::function<bool(std::string_view host)>;

    // The probe takes a copy of the owner's options as they are when the dialog is made.
    explicit CSendIcmpDlg(const Options& ownerOptions, QWidget* parent = nullptr);

    std::string m_strHost;    // control 1006
    std::string m_strStatus;  // control 1000
    Probe m_probe;            // IsHostAlive with the owner's options

    void SendIcmp();
    void OnSend();  // button 1012

  protected:
    void OnInitDialog() override;

  private:
    void UpdateData(bool save);

    QLineEdit* host_ = nullptr;
    QLineEdit* status_ = nullptr;
};
