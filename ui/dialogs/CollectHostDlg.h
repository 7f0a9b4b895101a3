#pragma once

#include <cstdint>
#include <optional>

#include "ui/kit/TemplateDialog.h"

class IpAddressEdit;
class QLineEdit;
class QPushButton;

// Host information collection (template 141): the range of a LAN sweep. The caller sets the
// four members, runs DoModal and, after Start (QDialog::Accepted), takes them back. Start
// needs an unsigned number in the timeout field (otherwise the standard positive-integer
// prompt, the focus on the field, and the dialog stays open); the three addresses are taken
// as the controls show them, a blank field reading as 0. Nothing else is checked: the start
// may be above the end, and 0 is a valid timeout.
//
// Controls in tab order: button1 "Start" (default), button2 "Cancel", ip1023 start address,
// ip1003 end address, edit1004 timeout (digits, right-aligned), ip1024 netmask. Labels:
// labelStartIp, labelDescription, labelEndIp, labelRangeSign, labelTimeout, labelMsec,
// labelNetmask.
class CCollectHostDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    explicit CCollectHostDlg(QWidget* parent = nullptr);

    // Addresses in host order (first octet in the most significant byte).
    std::uint32_t m_dwStartAddress = 0;  // control 1023
    std::uint32_t m_dwEndAddress = 0;    // control 1003
    std::uint32_t m_dwNetmask = 0;       // control 1024
    std::uint32_t m_uTimeout = 0;        // control 1004, milliseconds

    // Start or Enter: reads and checks the controls, closes with Accepted when they pass.
    void OnOK();

    // The timeout field's rule: blanks around one or more digits, with a value that fits an
    // unsigned 32-bit number. Anything else (empty, a sign, other characters, a larger
    // number) is no unsigned integer.
    static std::optional<std::uint32_t> ParseTimeout(const QString& text);

  protected:
    void OnInitDialog() override;

  private:
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    IpAddressEdit* startAddress_ = nullptr;
    IpAddressEdit* endAddress_ = nullptr;
    QLineEdit* timeout_ = nullptr;
    IpAddressEdit* netmask_ = nullptr;
};
