#pragma once

#include "res/Resources.h"

// Chooses the window's language: the string table's texts and Qt's own texts (the standard
// buttons of the message boxes, the colour dialog, the edit fields' context menu), which come
// from the system's Qt translations. Call it with the application object in place. Returns
// false when Qt's translations for the language are not installed (or, as for the
// pseudo-language, do not exist): Qt's texts stay English.
bool ApplyLanguage(res::Language language);
