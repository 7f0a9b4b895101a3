/*
 * Speaks the rtnetlink neighbour protocol one message at a time. One function sends an
 * RTM_GETNEIGH dump request for AF_INET; the other decodes one RTM_NEWNEIGH or RTM_DELNEIGH
 * message into a NeighbourMessage. Opening the socket, receiving and walking a buffer of messages
 * are left to the callers.
 */
#include "net/NeighbourMessage.h"

#include <arpa/inet.h>
#include <linux/neighbour.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstring>

std::optional<NeighbourMessage> NET_ReadNeighbourMessage(const nlmsghdr* message) {
    if (message->nlmsg_type != RTM_NEWNEIGH && message->nlmsg_type != RTM_DELNEIGH)
        return std::nullopt;
    // The message must hold a whole ndmsg before its fields are read.
    if (message->nlmsg_len < NLMSG_LENGTH(sizeof(ndmsg)))
        return std::nullopt;
    const auto* neighbour = static_cast<const ndmsg*>(NLMSG_DATA(message));
    if (neighbour->ndm_family != AF_INET)
        return std::nullopt;
    NeighbourMessage read;
    read.removed = message->nlmsg_type == RTM_DELNEIGH;
    read.state = neighbour->ndm_state;
    // Attributes follow the aligned ndmsg; length counts only their bytes, and RTA_OK stops at the
    // end or at a malformed attribute.
    int length = static_cast<int>(message->nlmsg_len - NLMSG_LENGTH(sizeof(ndmsg)));
    for (const rtattr* attribute = reinterpret_cast<const rtattr*>(
             reinterpret_cast<const char*>(neighbour) + NLMSG_ALIGN(sizeof(ndmsg)));
         RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
        const auto payload = static_cast<std::size_t>(RTA_PAYLOAD(attribute));
        // Attributes of other sizes are skipped, so an IPv6-sized address or a non-six-byte link
        // address leaves the matching flag false.
        if (attribute->rta_type == NDA_DST && payload == 4) {
            std::uint32_t destination;
            std::memcpy(&destination, RTA_DATA(attribute), 4);
            read.address = ntohl(destination);
            read.hasAddress = true;
        } else if (attribute->rta_type == NDA_LLADDR && payload == 6) {
            std::memcpy(read.mac.data(), RTA_DATA(attribute), 6);
            read.hasMac = true;
        }
    }
    return read;
}

bool NET_RequestNeighbourDump(int fd, std::uint32_t sequence) {
    struct {
        nlmsghdr header;
        ndmsg body;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg));
    request.header.nlmsg_type = RTM_GETNEIGH;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    request.body.ndm_family = AF_INET;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    return ::sendto(fd, &request, request.header.nlmsg_len, 0,
                    reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) >= 0;
}
