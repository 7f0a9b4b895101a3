#pragma once

#include <span>
#include <string_view>

// Whether the user's language is Japanese: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty starts with "ja" (so LC_ALL=C with LANG=ja_JP.UTF-8 is not). The one rule
// for the window's texts and for the code page a settings file written on Windows is read in.
bool EnvironmentLanguageIsJapanese();

// The language of the program's texts, one of the offered tags ("en", "ja", "x-pseudo"): GNU
// LANGUAGE, a list of languages in order of preference ("ja:en"), decides by its first entry
// that starts with an offered tag, as other desktop programs read it; it counts only when the
// locale above is set and is not C or POSIX. Otherwise the locale decides the same way. Where
// more than one tag fits ("pt" and "pt_BR"), the longest wins. Empty when nothing fits.
std::string_view MessageLanguage(std::span<const std::string_view> offered);
