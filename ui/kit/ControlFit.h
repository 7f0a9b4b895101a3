#pragma once

class DialogUnits;
class QWidget;

// Template sizes are kept where a control's text fits them. A push button or label whose
// text (in the current language and font) does not fit grows: into the free room beside it
// in its row first (a right-aligned label to the left, a left-aligned one to the right, a
// button both ways), and when that is not enough the dialog widens and the controls to its
// right in that row move along. A label also grows down to the height its text takes.
void FitControlsToText(QWidget& dialog, const DialogUnits& units);
