#pragma once

// The two kinds of message box the program shows, and their answers: what a box offers and
// what the user (or, in tests, a scripted answer) chose.
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };
