#pragma once

#include <QString>

#include "engine/Texts.h"

class QWidget;

// A message of an engine operation in the window's language.
QString EngineMessageText(const engine::Message& message);

// Shows it in a message box with an OK button; nothing for an empty message.
void ShowEngineMessage(QWidget* parent, const engine::Message& message);
