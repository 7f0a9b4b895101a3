#pragma once

// The ids of the messages the layers below the engine report in their results
// (core/base/Result.h): the same numbers as the string table's, whose English is in
// engine/Texts.h with the engine's own and whose translations are in res/translations/.
inline constexpr int IDS_IP_ADDRESS_NOT_SET = 110;
inline constexpr int IDS_ILLEGAL_MAC_ADDRESS = 111;
inline constexpr int IDS_FMT_SENDTO_ERROR = 22004;
inline constexpr int IDS_FMT_INVALID_PORT = 22016;
inline constexpr int IDS_FMT_SETTINGS_UNREADABLE = 22204;
