#pragma once

#include <cstddef>
#include <string_view>

namespace cli {

// The columns a UTF-8 text takes on a terminal: East Asian wide and full-width characters
// take two, combining marks none, everything else one. Bytes that are not UTF-8 take one each.
std::size_t TerminalColumns(std::string_view text);

}  // namespace cli
