/*
 * Renders a message in English: the text of its id from the table, or an empty string for an
 * unknown id, with placeholders filled from its arguments.
 */
#include "engine/Texts.h"

namespace engine {

std::string FillFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' &&
            format[i + 1] <= '9') {
            // %N takes args[N-1], so "Host %1 is alive." with {"pc"} gives "Host pc is alive.";
            // "%0" and a trailing "%" are copied as they stand.
            const std::size_t n = static_cast<std::size_t>(format[i + 1] - '1');
            if (n < args.size()) {
                text += args[n];
            }
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string EnglishMessage(const Message& message) {
    const char* format = English(message.id);
    return format == nullptr ? std::string() : FillFormat(format, message.args);
}

}  // namespace engine
