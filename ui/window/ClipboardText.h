#pragma once

#include <string>
#include <string_view>

// The clipboard in plain text (UTF-8), as Copy, Cut and Paste use it.

// Puts text (up to its first NUL) on the clipboard as its only content. 1 when it is
// there, 0 otherwise (empty text, no clipboard); an empty text leaves the clipboard alone.
int CLIP_SetText(std::string_view text);

// 0: the clipboard holds no plain text. -1: there is no clipboard to read. Otherwise the
// size of the text block in bytes (the text and its terminating NUL), and the text in out.
int CLIP_GetText(std::string& out);
