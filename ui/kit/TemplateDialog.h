#pragma once

#include <QDialog>

#include "ui/kit/DialogUnits.h"

class IpAddressEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// A dialog built like one from a template: a fixed client size and absolute control
// positions in dialog units of the dialog's font, controls made in template order (which is
// the tab order), and OnInitDialog run each time the dialog opens, after its caller has set
// its members. DoModal runs it through the program's modal runner. At the first show a
// button or label whose text does not fit its template size grows to it.
class CTemplateDialog : public QDialog {
    Q_OBJECT
  public:
    // QDialog::Accepted (OK) or QDialog::Rejected (Cancel, Escape, the close box).
    int DoModal();

  protected:
    // cx, cy: the client size in dialog units.
    CTemplateDialog(QWidget* parent, const QString& objectName, int captionId, int cx, int cy);

    virtual void OnInitDialog() {}

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    const DialogUnits& Units() const { return units_; }

    // Controls at template positions (dialog units); name is the object name.
    QLabel* AddLabel(const QString& name, int textId, Qt::Alignment alignment, int x, int y, int cx,
                     int cy);
    QPushButton* AddButton(const QString& name, int textId, int x, int y, int cx, int cy);
    QLineEdit* AddEdit(const QString& name, int x, int y, int cx, int cy);
    IpAddressEdit* AddIpAddress(const QString& name, int x, int y, int cx, int cy);

  private:
    DialogUnits units_;
    bool initialised_ = false;
    bool fitted_ = false;  // the controls have grown to their texts (once, at the first show)
};
