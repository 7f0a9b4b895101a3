/*
 * Builds dialogs laid out in dialog units of their own font. The constructor fixes the size, each
 * Add function creates a control in call order and places it through units_, and showEvent fits
 * the texts once and runs OnInitDialog once per opening. done clears initialised_, so a later
 * DoModal on the same object runs OnInitDialog again.
 */
#include "ui/kit/TemplateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "res/Resources.h"
#include "ui/kit/ControlFit.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/kit/ModalRunner.h"

CTemplateDialog::CTemplateDialog(QWidget* parent, const QString& objectName, int captionId, int cx,
                                 int cy)
    : QDialog(parent), units_(font()) {
    setObjectName(objectName);
    setWindowTitle(res::String(captionId));
    setFixedSize(units_.Size(cx, cy));
}

int CTemplateDialog::DoModal() {
    return RunModal(*this);
}

void CTemplateDialog::showEvent(QShowEvent* event) {
    if (!fitted_) {
        // Polished by now: the fonts and the style that the texts are measured with are final.
        fitted_ = true;
        FitControlsToText(*this, units_);
    }
    // Spontaneous show events come from the window system, for example when the dialog is restored
    // from minimised; only a show the program makes runs OnInitDialog.
    if (!event->spontaneous() && !initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CTemplateDialog::done(int result) {
    initialised_ = false;
    QDialog::done(result);
}

QLabel* CTemplateDialog::AddLabel(const QString& name, int textId, Qt::Alignment alignment, int x,
                                  int y, int cx, int cy) {
    auto* label = new QLabel(res::String(textId), this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // AlignTop is always added, so wrapped text starts at the top of its template rectangle
    // whatever horizontal alignment is passed.
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    units_.Place(label, x, y, cx, cy);
    return label;
}

QPushButton* CTemplateDialog::AddButton(const QString& name, int textId, int x, int y, int cx,
                                        int cy) {
    auto* button = new QPushButton(res::String(textId), this);
    button->setObjectName(name);
    units_.Place(button, x, y, cx, cy);
    return button;
}

QLineEdit* CTemplateDialog::AddEdit(const QString& name, int x, int y, int cx, int cy) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    units_.Place(edit, x, y, cx, cy);
    return edit;
}

IpAddressEdit* CTemplateDialog::AddIpAddress(const QString& name, int x, int y, int cx, int cy) {
    auto* edit = new IpAddressEdit(this);
    edit->setObjectName(name);
    units_.Place(edit, x, y, cx, cy);
    return edit;
}
