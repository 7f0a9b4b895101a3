#include "ui/dialogs/AboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MessageBox.h"

CAboutDlg::CAboutDlg(QWidget* parent, const VersionRecord* record)
    : QDialog(parent), record_(record) {
    setObjectName("CAboutDlg");
    setWindowTitle(res::String(res::IDS_ABOUT_CAPTION));
    // Only the context-help button is cleared; the other window flags are kept.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel(this);
    icon->setPixmap(res::AppIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    version_ = new QLabel(res::String(res::IDS_ABOUT_FILE_VERSION), this);
    version_->setObjectName("staticVersion");
    version_->setTextFormat(Qt::PlainText);
    copyright_ = new QLabel(res::String(res::IDS_ABOUT_COPYRIGHT), this);
    copyright_->setObjectName("staticCopyright");
    copyright_->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(res::String(res::IDS_BUTTON_OK), this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 12, 12);
    layout->setHorizontalSpacing(16);
    layout->addWidget(icon, 0, 0, 3, 1);
    layout->addWidget(version_, 0, 1);
    layout->addWidget(copyright_, 1, 1);
    layout->addWidget(ok, 2, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(1, 260);
    // The size is fixed from the layout's hint here, while the labels still hold their template
    // texts and before OnInitDialog replaces them.
    setFixedSize(sizeHint());

    OnInitDialog();
}

bool CAboutDlg::OnInitDialog() {
    // With no record both labels keep their template texts; the result is true on every path.
    if (record_ == nullptr) {
        return true;
    }
    if (record_->fixed) {
        version_->setText(FormatVersionLine(ProgramTitle(), record_->fixed->fileVersionMS));
    }
    if (record_->translation) {
        char path[96];
        // Each half of the translation pair is printed as four hex digits, so the pair 0x1234,
        // 0x00ab gives the key \StringFileInfo\123400ab\LegalCopyright.
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s",
                      record_->translation->first, record_->translation->second, "LegalCopyright");
        if (const std::optional<std::string> copyright = record_->Query(path)) {
            copyright_->setText(QString::fromStdString(*copyright));
        }
    }
    return true;
}

QString CAboutDlg::VersionText() const {
    return version_->text();
}

QString CAboutDlg::CopyrightText() const {
    return copyright_->text();
}
