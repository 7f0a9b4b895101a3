#pragma once

#include "core/HostInfo.h"
#include "ui/kit/TemplateDialog.h"

class QLineEdit;
class QPushButton;

// The Advanced part of the host dialog: how the host is shut down and suspended (SSH_POWER
// and its two commands) and its SecureOn password, shown masked. OK refuses an SSH text that
// names no destination and a password in neither form; empty fields are the defaults.
//
// Controls: editSshPower, editShutdownCommand, editSuspendCommand, editSecureOn, button1 OK,
// button2 Cancel.
class CHostAdvancedDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    explicit CHostAdvancedDlg(QWidget* parent = nullptr);

    HostPower m_power;

    void OnOK();

  protected:
    void OnInitDialog() override;

  private:
    QLineEdit* sshPower_ = nullptr;
    QLineEdit* shutdownCommand_ = nullptr;
    QLineEdit* suspendCommand_ = nullptr;
    QLineEdit* secureOn_ = nullptr;
};
