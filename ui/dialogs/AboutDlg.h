#pragma once

#include <QDialog>

#include "ui/dialogs/VersionInfo.h"

class QLabel;

// The About box: the program name with its version, and the copyright line of the version
// record. Parts of the record that are missing leave their label at its template text.
class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr,
                       const VersionRecord* record = &ProgramVersionRecord());

    QString VersionText() const;    // label 1005
    QString CopyrightText() const;  // label 1006

  private:
    bool OnInitDialog();

    const VersionRecord* record_;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
};
