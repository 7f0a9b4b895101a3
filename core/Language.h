#pragma once

// Whether the user's language is Japanese: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty starts with "ja" (so LC_ALL=C with LANG=ja_JP.UTF-8 is not). The one rule
// for the window's texts and for the code page a settings file written on Windows is read in.
bool EnvironmentLanguageIsJapanese();

// Whether the program's texts are Japanese: GNU LANGUAGE, a list of languages in order of
// preference ("ja:en"), decides by its first entry that is Japanese or English, as other
// desktop programs read it; it counts only when the locale above is set and is not C or
// POSIX. Otherwise, as EnvironmentLanguageIsJapanese.
bool MessageLanguageIsJapanese();
