#include "monitor/ProbeMethod.h"

#include <cstdio>

#include "core/base/SystemError.h"
#include "monitor/HostProbe.h"
#include "net/IcmpChannel.h"
#include "net/PingCommand.h"

ProbeMethod::ProbeMethod(bool useIcmp, int32_t timeout) : useIcmp_(useIcmp), timeout_(timeout) {
    if (useIcmp_)
        channel_ = ICMP_Init(&error_);
}

ProbeMethod::ProbeMethod(const Options& options)
    : ProbeMethod(options.NO_EXTERNAL_COMMAND == 1, options.ICMP_TIME_OUT) {}

ProbeMethod::~ProbeMethod() = default;

std::string ProbeMethod::FailureMessage() const {
    const std::string text = GetSystemErrorText(error_);
    const int length = std::snprintf(nullptr, 0, "ICMP_Init(): error:(%u)%s",
                                     static_cast<unsigned>(error_), text.c_str());
    std::string message(static_cast<std::size_t>(length), '\0');
    std::snprintf(message.data(), message.size() + 1, "ICMP_Init(): error:(%u)%s",
                  static_cast<unsigned>(error_), text.c_str());
    return message;
}

bool ProbeMethod::Probe(const std::string& hostText) {
    if (useIcmp_)
        return channel_ && ICMP_Echo(*channel_, timeout_, hostText) == 0;
    return CMD_Ping(hostText, timeout_) == 0;
}

void ProbeMethod::CheckHostActive(HostArray& hosts, int index) {
    if (!Ready())
        return;
    ::CheckHostActive(timeout_, hosts, channel_.get(), index);
}

void ProbeMethod::Close() {
    channel_.reset();
}
