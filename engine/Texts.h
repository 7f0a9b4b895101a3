#pragma once

#include <string>
#include <string_view>
#include <vector>

// The English texts of the messages both front ends show, keyed by the string-table ids the
// program has always used. nudgerctl prints them as they are; the window's string table takes
// its English column for these ids from here and shows its current language by id.
namespace engine {

inline constexpr int IDS_MAC_NOT_FOUND = 102;
inline constexpr int IDS_OTHER_NETWORK = 109;
inline constexpr int IDS_IP_ADDRESS_NOT_SET = 110;
inline constexpr int IDS_ILLEGAL_MAC_ADDRESS = 111;
inline constexpr int IDS_IP_ADDRESS_NOT_FOUND = 120;
inline constexpr int IDS_HOST_NAME_NOT_FOUND = 122;
inline constexpr int IDS_MAX_HOSTS_EXCEEDED = 126;
inline constexpr int IDS_CONFIRM_SHUTDOWN = 131;
inline constexpr int IDS_SHUTDOWN_FAILED = 132;
inline constexpr int IDS_HOST_ADDRESS_EMPTY = 133;
inline constexpr int IDS_ICMP_UNAVAILABLE = 138;
inline constexpr int IDS_COLLECT_CANCELED = 140;
inline constexpr int IDS_PASTE_FORMAT_ERROR = 142;
inline constexpr int IDS_FMT_SENDTO_ERROR = 22004;
inline constexpr int IDS_FMT_HOST_ALIVE = 22006;
inline constexpr int IDS_FMT_HOST_NOT_ALIVE = 22007;
inline constexpr int IDS_FMT_OTHER_NETWORK = 22008;
inline constexpr int IDS_FMT_RELAY_FAILED = 22301;

struct EnglishText {
    int id;
    const char* text;  // line breaks are "\n"
};

inline constexpr EnglishText kEnglishTexts[] = {
    {IDS_MAC_NOT_FOUND, "Can not find the MAC address from the ARP command output"},
    {IDS_OTHER_NETWORK, "It is the other networks. Would you like to send?"},
    {IDS_IP_ADDRESS_NOT_SET, "IP address is not set"},
    {IDS_ILLEGAL_MAC_ADDRESS, "It is illegal MAC address"},
    {IDS_IP_ADDRESS_NOT_FOUND, "Can not find the IP address of the host"},
    {IDS_HOST_NAME_NOT_FOUND, "Can not find the host name of the IP address"},
    {IDS_MAX_HOSTS_EXCEEDED, "Over the maximum number of hosts registered"},
    {IDS_CONFIRM_SHUTDOWN, "Shut down the selected host.\nDo you really want?"},
    {IDS_SHUTDOWN_FAILED, "Remote Shutdown failed"},
    {IDS_HOST_ADDRESS_EMPTY, "Host address is empty"},
    {IDS_ICMP_UNAVAILABLE,
     "ICMP does not use.\nPlease change the settings you want to use an external command."},
    {IDS_COLLECT_CANCELED, "Host information collection has been canceled"},
    {IDS_PASTE_FORMAT_ERROR, "Different format of the data to be pasted is."},
    {IDS_FMT_SENDTO_ERROR, "sendto(): %s"},
    {IDS_FMT_HOST_ALIVE, "Host %s is alive."},
    {IDS_FMT_HOST_NOT_ALIVE, "Host %s is not alive."},
    {IDS_FMT_OTHER_NETWORK, "%s(%s)%s"},
    {IDS_FMT_RELAY_FAILED, "Relay %s: %s"},
};

// The English text of an id of the table above; nullptr for any other id. Usable in constant
// expressions, so that a table built at compile time can take its texts from here.
constexpr const char* English(int id) {
    for (const EnglishText& entry : kEnglishTexts) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

// A message as an operation reports it: a text id and, for a format, the texts of its %s
// conversions in order. Each front end words it in its own language.
struct Message {
    int id = 0;  // 0: nothing to say
    std::vector<std::string> args;

    explicit operator bool() const { return id != 0; }
};

// Fills each "%s" of format with the next argument (an empty text when they run out); any
// other character is copied as it stands.
std::string FillFormat(std::string_view format, const std::vector<std::string>& args);

// The message in English.
std::string EnglishMessage(const Message& message);

}  // namespace engine
