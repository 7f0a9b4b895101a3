#pragma once

#include <string>

// The system's message text for an error code: an errno value (positive), or a resolver
// code of getaddrinfo/getnameinfo (the negative EAI_ values). Empty when the system has no
// text for the code. At most 4095 bytes; the caller owns the result.
std::string GetSystemErrorText(int code);
