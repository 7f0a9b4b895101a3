#pragma once

#include <QPoint>

class QAction;
class QDialog;
class QMenu;

// Every modal dialog and every pop-up menu runs through here, so that tests can answer them
// (ScriptedAnswers) instead of a user. Returns the dialog's result code.
int RunModal(QDialog& dialog);

// Shows the menu at a screen position and returns the chosen action, or nullptr.
QAction* RunPopupMenu(QMenu& menu, const QPoint& screenPos);
