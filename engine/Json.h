#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text as a JSON string, quotes included. Text that is not valid UTF-8 (a settings
// file edited in another encoding) has each bad byte replaced by U+FFFD, so the output is
// always valid JSON.
std::string JsonString(std::string_view text);

}  // namespace engine
