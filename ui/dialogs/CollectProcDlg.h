#pragma once

#include <QPointer>
#include <cstdint>

#include "ui/kit/TemplateDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Host information collection progress (template 142): the modeless window of a running LAN
// sweep. The main window makes it on the heap with itself as parent, sets the sweep's range,
// shows it and then feeds it the sweep's reports:
//
//     auto* dlg = new CCollectProcDlg(this);
//     dlg->SetSweepRange(start, end);
//     dlg->show();
//     m_pCollectProcDlg = dlg;                  // a QPointer<CCollectProcDlg>
//     ...  dlg->SetAddress(address);            // MONITOR_COLLECT_ADDRESS
//     ...  dlg->SetCount(found);                // MONITOR_COLLECT_FOUND
//     ...  dlg->DestroyWindow();                // the sweep's final MONITOR_COLLECT_DONE
//
// Stop, Escape and the close box send WM_COLLECT_STOP to the main window (an event handled
// before they return) and leave the dialog open; Enter does
// nothing. Only DestroyWindow closes it, and the object then deletes itself on the next turn
// of the event loop, which is when a QPointer to it becomes null (as it does when the main
// window, its parent, goes first).
//
// Controls in tab order: button2 "Stop", labelProgress "Progress state:", label1024 the
// address in check, progress1025 the bar, labelChecking "Address in check:", label1026 the
// count text.
class CCollectProcDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    // pMainWnd: the parent, and the window that is told to stop.
    explicit CCollectProcDlg(QWidget* pMainWnd);

    // The bar's range becomes 0 ... end - start + 1 and its positions count from start.
    // start must not be above end. The whole address space (2^32 steps) fits.
    void SetSweepRange(std::uint32_t start, std::uint32_t end);
    // The address about to be probed: its dotted text in control 1024, and the bar at
    // address - start.
    void SetAddress(std::uint32_t address);
    // "Detect Count: <count>" in control 1026.
    void SetCount(std::int64_t count);

    // Closes the window for good; the object deletes itself. Safe to call more than once.
    void DestroyWindow();

    // Stop, Escape or the close box: WM_COLLECT_STOP to the main window. The dialog stays.
    void OnCancel();
    // Enter: nothing.
    void OnOK() {}

    // What the controls show.
    QString AddressText() const;
    QString CountText() const;
    // The bar's position and range in sweep steps (before any scaling to the bar's int range).
    std::uint64_t Position() const { return position_; }
    std::uint64_t Range() const { return range_; }

    QPointer<QWidget> m_pMainWnd;

  protected:
    void OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;

  public slots:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

  private:
    void UpdateBar();

    QPushButton* stop_ = nullptr;
    QLabel* address_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* count_ = nullptr;

    std::uint32_t start_ = 0;
    std::uint64_t range_ = 100;  // the bar's range until the sweep's is set
    std::uint64_t position_ = 0;
    bool destroying_ = false;
};
