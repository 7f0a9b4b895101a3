#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "net/IcmpMessage.h"
#include "net/UniqueFd.h"

// The ICMP datagram socket of this process in one network namespace, shared by all its
// datagram channels.
//
// Why shared: on such a socket the kernel puts the socket's bound port on the wire as the
// identifier, and delivers each reply to ONE socket bound to that identifier. Every probe
// of the process carries the same identifier, so each namespace gets one socket, and
// whoever reads from it hands a copy of every message to each probe waiting at that time,
// as raw sockets do.
class IcmpDatagramHub {
  public:
    struct Message {
        std::uint32_t source = 0;
        std::size_t length = 0;
        std::uint8_t bytes[kEchoRequestSize] = {};
    };

    // A waiting probe's mailbox: messages queued while it is attached, and an eventfd that
    // becomes readable whenever one is queued.
    struct Inbox {
        std::deque<Message> messages;
        UniqueFd wake;
    };

    // The hub of the calling thread's network namespace, opened on first use. nullptr and
    // *error on failure.
    static std::shared_ptr<IcmpDatagramHub> Acquire(int* error);

    ~IcmpDatagramHub();
    IcmpDatagramHub(const IcmpDatagramHub&) = delete;
    IcmpDatagramHub& operator=(const IcmpDatagramHub&) = delete;

    int Fd() const { return fd_.Get(); }
    const IcmpIdentifier& Identifier() const { return identifier_; }

    void Attach(Inbox& inbox);  // empties the inbox first
    void Detach(Inbox& inbox);
    // Takes the oldest queued message of an attached inbox; false when there is none.
    bool Take(Inbox& inbox, Message& message);
    // Reads everything the socket holds (datagrams and queued ICMP errors) and queues a
    // copy of each in every attached inbox.
    void Pump();

  private:
    IcmpDatagramHub(UniqueFd fd, const IcmpIdentifier& identifier);
    void DeliverLocked(const Message& message);

    UniqueFd fd_;
    IcmpIdentifier identifier_;
    std::mutex mutex_;
    std::vector<Inbox*> inboxes_;
};
