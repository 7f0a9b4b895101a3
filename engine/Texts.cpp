#include "engine/Texts.h"

namespace engine {

std::string FillFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(format.size());
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next != args.end()) {
                text += *next++;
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
