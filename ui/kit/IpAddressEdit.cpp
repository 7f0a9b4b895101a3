/*
 * Builds the address control from four child line edits with three dot labels between them, all
 * placed by hand in LayoutFields. Each edit has this frame as its event filter, so arrow, dot,
 * space and Backspace keys are turned into moves between fields before the edit sees them. Edits
 * reach OnFieldEdited through textEdited, which clamps the value, signals fieldChanged and moves
 * on after a third digit. movedOnTo_ is the one piece of state shared between the edit handler and
 * the key filter.
 */
#include "ui/kit/IpAddressEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

IpAddressEdit::IpAddressEdit(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    // The Base background fills the room between the fields, so the four edits and the dots read
    // as one edit box.
    setBackgroundRole(QPalette::Base);
    // One tab stop for the whole control; Tab leaves it from any field.
    setFocusPolicy(Qt::StrongFocus);
    // One validator, owned by the frame, serves all four fields; it allows at most three digits,
    // and the range check is done in OnFieldEdited.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field%1").arg(i));
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(3);
        field->setValidator(digits);
        // The first field stands for the control in the tab chain; the others take the
        // focus only by a click or by moving inside the control.
        field->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        // Key presses reach eventFilter before the field handles them, so a filtered key can be
        // swallowed there.
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, i] { OnFieldEdited(i); });
        fields_[static_cast<std::size_t>(i)] = field;
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            dots_[static_cast<std::size_t>(i)] = dot;
        }
    }
    // Focus given to the frame, by Tab or by code, goes into the first field.
    setFocusProxy(fields_[0]);
    LayoutFields();
}

void IpAddressEdit::SetAddress(std::uint32_t address) {
    for (int i = 0; i < 4; ++i) {
        // Field i takes the byte at shift 24, 16, 8, 0: 0xC0A80001 fills "192", "168", "0", "1".
        // setText does not emit textEdited, so no fieldChanged is sent.
        const unsigned octet = (address >> (8 * (3 - i))) & 0xFFu;
        fields_[static_cast<std::size_t>(i)]->setText(QString::number(octet));
    }
}

void IpAddressEdit::ClearAddress() {
    for (QLineEdit* field : fields_) {
        field->clear();
    }
}

int IpAddressEdit::GetAddress(std::uint32_t& address) const {
    address = 0;
    int filled = 0;
    for (QLineEdit* field : fields_) {
        // Shifting before each field keeps every octet in its place even when a field is blank:
        // "10", "", "3", "4" gives 0x0A000304 and returns 3.
        address <<= 8;
        if (!field->text().isEmpty()) {
            address |= static_cast<std::uint32_t>(field->text().toUInt()) & 0xFFu;
            ++filled;
        }
    }
    return filled;
}

int IpAddressEdit::FilledFieldCount() const {
    std::uint32_t address = 0;
    return GetAddress(address);
}

void IpAddressEdit::OnFieldEdited(int index) {
    QLineEdit* field = fields_[static_cast<std::size_t>(index)];
    const QString text = field->text();
    // A blank field is -1; "300" is clamped to 255 and the field is rewritten, and that setText
    // does not re-enter this handler.
    int value = text.isEmpty() ? -1 : static_cast<int>(text.toUInt());
    if (value > 255) {
        value = 255;
        field->setText(QStringLiteral("255"));
    }
    emit fieldChanged(index, value);
    // Moves on only when the third digit was typed at the end, not when a digit is inserted before
    // others.
    if (text.size() == 3 && field->cursorPosition() == 3 && index < 3) {
        MoveTo(index + 1, false);
        // Set after MoveTo, so that the FocusOut this field gets on the move cannot clear it.
        movedOnTo_ = index + 1;
    }
}

void IpAddressEdit::MoveTo(int index, bool atEnd) {
    QLineEdit* field = fields_[static_cast<std::size_t>(index)];
    field->setFocus(Qt::OtherFocusReason);
    if (atEnd) {
        field->deselect();
        field->end(false);
    } else {
        field->selectAll();
    }
}

int IpAddressEdit::IndexOf(QObject* watched) const {
    for (int i = 0; i < 4; ++i) {
        if (fields_[static_cast<std::size_t>(i)] == watched) {
            return i;
        }
    }
    return -1;
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    // Any focus loss ends the grace for a dot typed right after an automatic move.
    if (index >= 0 && event->type() == QEvent::FocusOut) {
        movedOnTo_ = -1;
    }
    if (index < 0 || event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = fields_[static_cast<std::size_t>(index)];
    const bool noSelection = !field->hasSelectedText();
    // Read, then cleared: only the first key after an automatic move may count as the typed-over
    // dot.
    const bool justMovedHere = movedOnTo_ == index;
    movedOnTo_ = -1;
    switch (key->key()) {
        case Qt::Key_Period:
        case Qt::Key_Space:
            // After "192" moves the focus on, the "." typed next is swallowed without a second
            // move; an empty field never moves on.
            if (index < 3 && !field->text().isEmpty() && !justMovedHere) {
                MoveTo(index + 1, false);
            }
            return true;  // never part of a field
        case Qt::Key_Right:
            if (index < 3 && noSelection && field->cursorPosition() == field->text().size()) {
                MoveTo(index + 1, false);
                // MoveTo selects the whole field; Right instead puts the cursor at its start with
                // nothing selected.
                fields_[static_cast<std::size_t>(index + 1)]->deselect();
                fields_[static_cast<std::size_t>(index + 1)]->home(false);
                return true;
            }
            break;
        case Qt::Key_Left:
            if (index > 0 && noSelection && field->cursorPosition() == 0) {
                MoveTo(index - 1, true);
                return true;
            }
            break;
        case Qt::Key_Backspace:
            // Backspace at the start of a field steps back to the end of the field before without
            // deleting anything; inside the field it deletes as usual.
            if (index > 0 && noSelection && field->cursorPosition() == 0) {
                MoveTo(index - 1, true);
                return true;
            }
            break;
        default:
            break;
    }
    return QFrame::eventFilter(watched, event);
}

// The reset to field 0 comes first, so the base class moves backward from the first field and out
// of the frame.
bool IpAddressEdit::focusNextPrevChild(bool next) {
    // Shift+Tab leaves the control from any field, not into its first field.
    if (!next && IndexOf(focusWidget()) > 0) {
        fields_[0]->setFocus(Qt::BacktabFocusReason);
    }
    return QFrame::focusNextPrevChild(next);
}

void IpAddressEdit::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayoutFields();
}

void IpAddressEdit::LayoutFields() {
    const QRect inner = contentsRect();
    const int dotWidth = qMax(4, fontMetrics().horizontalAdvance(QLatin1Char('.')) + 2);
    // Every field gets the same width; the remainder of the division is left blank at the right.
    // Width 120 with 5-pixel dots gives (120 - 15) / 4 = 26 per field, leaving 1 pixel.
    const int fieldWidth = qMax(1, (inner.width() - 3 * dotWidth) / 4);
    int x = inner.left();
    for (int i = 0; i < 4; ++i) {
        fields_[static_cast<std::size_t>(i)]->setGeometry(x, inner.top(), fieldWidth,
                                                          inner.height());
        x += fieldWidth;
        if (i < 3) {
            dots_[static_cast<std::size_t>(i)]->setGeometry(x, inner.top(), dotWidth,
                                                            inner.height());
            x += dotWidth;
        }
    }
}
