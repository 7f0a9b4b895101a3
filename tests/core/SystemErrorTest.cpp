/*
 * Checks that GetSystemErrorText gives the message for errno codes and for resolver codes, and an
 * empty string for codes with neither.
 */
#include "core/base/SystemError.h"

#include <gtest/gtest.h>

#include <netdb.h>

#include <cerrno>
#include <clocale>
#include <cstring>

TEST(SystemError, TextsOfSocketAndResolverCodes) {
    // The "C" locale keeps the messages in the untranslated English compared below.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(GetSystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(GetSystemErrorText(EHOSTUNREACH), "No route to host");
    EXPECT_EQ(GetSystemErrorText(EMFILE), "Too many open files");
    // A resolver code is checked against gai_strerror's own text rather than a fixed string.
    EXPECT_EQ(GetSystemErrorText(EAI_NONAME), gai_strerror(EAI_NONAME));
    EXPECT_FALSE(GetSystemErrorText(EAI_NONAME).empty());
}

TEST(SystemError, CodesWithoutTextGiveEmptyText) {
    EXPECT_EQ(GetSystemErrorText(123456), "");
    EXPECT_EQ(GetSystemErrorText(-123456), "");
}
