#include "ui/kit/ControlFit.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <limits>
#include <vector>

#include "ui/kit/DialogUnits.h"

namespace {

// The text and what the style puts around a button's contents.
int ButtonWidthNeeded(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.autoDefault() || button.isDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    // Without text: some styles give any button with text a minimum width.
    const int margins = button.style()
                            ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), &button)
                            .width();
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() + margins;
}

// The label's text on one line, as wide as it is.
int LabelWidthNeeded(const QLabel& label) {
    const QMargins around = label.contentsMargins();
    return label.fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, label.text()).width() +
           around.left() + around.right() + 2 * label.margin();
}

// The height the label's text takes at the label's width, wrapped where the label wraps.
int LabelHeightNeeded(const QLabel& label) {
    const QRect room = label.contentsRect();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect text = label.fontMetrics().boundingRect(
        QRect(0, 0, room.width(), std::numeric_limits<int>::max() / 2), flags, label.text());
    return text.height() + label.height() - room.height();
}

bool SameRow(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

struct Room {
    int left = 0;
    int right = 0;
    std::vector<QWidget*> rightOfIt;  // the row's controls beyond the right edge
};

struct Gaps {
    int neighbour;  // between two controls of a row
    int edge;       // the template's margin to the dialog's edges
};

// Free pixels beside the control in its row, keeping a small gap to its neighbours and the
// template's margin to the dialog's edges.
Room RoomBeside(QWidget& dialog, const QWidget& control, Gaps gaps) {
    const int gap = gaps.neighbour;
    const QRect rect = control.geometry();
    int leftLimit = gaps.edge;
    int rightLimit = dialog.width() - gaps.edge;
    Room room;
    for (QWidget* other : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &control || other->isWindow() || !SameRow(other->geometry(), rect)) {
            continue;
        }
        const QRect o = other->geometry();
        if (o.right() < rect.left()) {
            leftLimit = std::max(leftLimit, o.right() + 1 + gap);
        } else if (o.left() > rect.right()) {
            rightLimit = std::min(rightLimit, o.left() - gap);
            room.rightOfIt.push_back(other);
        }
    }
    room.left = std::max(0, rect.left() - leftLimit);
    room.right = std::max(0, rightLimit - (rect.right() + 1));
    return room;
}

enum class Side { Left, Right, Both };

void GrowWidth(QWidget& dialog, QWidget& control, int needed, Side side, Gaps gaps) {
    const int missing = needed - control.width();
    if (missing <= 0) {
        return;
    }
    const Room room = RoomBeside(dialog, control, gaps);
    int toLeft = 0;
    int toRight = 0;
    switch (side) {
        case Side::Left:
            toLeft = std::min(missing, room.left);
            toRight = std::min(missing - toLeft, room.right);
            break;
        case Side::Right:
            toRight = std::min(missing, room.right);
            toLeft = std::min(missing - toRight, room.left);
            break;
        case Side::Both:
            toLeft = std::min(missing / 2, room.left);
            toRight = std::min(missing - toLeft, room.right);
            toLeft = std::min(missing - toRight, room.left);
            break;
    }
    // What the row cannot give: the dialog widens and the row's controls to the right move.
    const int wider = missing - toLeft - toRight;
    if (wider > 0) {
        dialog.setFixedSize(dialog.width() + wider, dialog.height());
        for (QWidget* other : room.rightOfIt) {
            other->move(other->x() + wider, other->y());
        }
    }
    const QRect rect = control.geometry();
    control.setGeometry(rect.left() - toLeft, rect.top(), needed, rect.height());
}

// Down as far as the control below it (or the dialog's edge) allows, then up as far as the
// control above it allows.
void GrowHeight(QWidget& dialog, QWidget& control, int needed) {
    if (needed <= control.height()) {
        return;
    }
    const QRect rect = control.geometry();
    int below = dialog.height();
    int above = 0;
    for (QWidget* other : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect o = other->geometry();
        if (other == &control || other->isWindow() || o.left() > rect.right() ||
            rect.left() > o.right()) {
            continue;
        }
        if (o.top() > rect.top()) {
            below = std::min(below, o.top());
        } else if (o.bottom() < rect.top()) {
            above = std::max(above, o.bottom() + 1);
        }
    }
    const int down = std::clamp(needed - rect.height(), 0, below - rect.bottom() - 1);
    const int up = std::clamp(needed - rect.height() - down, 0, rect.top() - above);
    control.setGeometry(rect.left(), rect.top() - up, rect.width(), rect.height() + down + up);
}

Side GrowthSide(const QLabel& label) {
    const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) {
        return Side::Left;
    }
    if (horizontal & Qt::AlignHCenter) {
        return Side::Both;
    }
    return Side::Right;
}

}  // namespace

void FitControlsToText(QWidget& dialog, const DialogUnits& units) {
    const Gaps gap{units.X(2), units.X(7)};
    for (QPushButton* button : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        GrowWidth(dialog, *button, ButtonWidthNeeded(*button), Side::Both, gap);
    }
    for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty()) {
            continue;
        }
        // A label of one line stays one line; a label of several lines wraps as it did.
        if (label->height() < 2 * label->fontMetrics().height()) {
            GrowWidth(dialog, *label, LabelWidthNeeded(*label), GrowthSide(*label), gap);
        }
        GrowHeight(dialog, *label, LabelHeightNeeded(*label));
    }
}
