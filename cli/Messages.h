#pragma once

// The English texts nudgerctl shares with the window's messages, word for word, so that a
// script and a user of the window see the same failure. The window takes them from its
// string table; nudgerctl links no part of the front end, so they are kept here.
namespace cli::text {

inline constexpr const char* kIpAddressNotSet = "IP address is not set";
inline constexpr const char* kIllegalMacAddress = "It is illegal MAC address";
inline constexpr const char* kOtherNetwork = "It is the other networks. Would you like to send?";
inline constexpr const char* kSendtoFormat = "sendto(): %s";
inline constexpr const char* kOverMaxHosts = "Over the maximum number of hosts registered";
inline constexpr const char* kPasteFormatError = "Different format of the data to be pasted is.";
inline constexpr const char* kShutdownQuestion =
    "Shut down the selected host.\nDo you really want?";
inline constexpr const char* kShutdownFailed = "Remote Shutdown failed";
inline constexpr const char* kHostAddressEmpty = "Host address is empty";
inline constexpr const char* kIpAddressNotFound = "Can not find the IP address of the host";
inline constexpr const char* kHostNameNotFound = "Can not find the host name of the IP address";
inline constexpr const char* kMacNotFound =
    "Can not find the MAC address from the ARP command output";
inline constexpr const char* kCollectCanceled = "Host information collection has been canceled";
inline constexpr const char* kIcmpNotUsable =
    "ICMP does not use.\nPlease change the settings you want to use an external command.";
inline constexpr const char* kHostAlive = "Host %s is alive.";
inline constexpr const char* kHostNotAlive = "Host %s is not alive.";

}  // namespace cli::text
