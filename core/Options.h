#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/PresencePorts.h"

// A colour of the settings file, written "#RRGGBB".
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The options of the settings file's SETTING section, named by their keys. Integers are
// signed 32-bit as the file's conversion reads them; flags hold 0 or 1.
struct Options {
    int32_t PORT_NO = 7;
    int32_t ICMP_TIME_OUT = 300;
    int32_t COLLECT_HOST_ICMP_TIME_OUT = 10;
    int32_t MAX_HOST_NUM = 100;
    int32_t LIST_ROW_HEIGHT = 20;
    int32_t AUTO_REFRESH = 1;
    int32_t ENABLE_REMOTE_SHUTDOWN = 0;
    int32_t TIMER_INTERVAL = 60;
    int32_t INIT_REFRESH = 1;
    int32_t NO_EXTERNAL_COMMAND = 0;
    int32_t CHECK_NETWORK_SEGMENT = 0;
    int32_t ACTIVE_MARK_TYPE = 0;
    // The most probes in flight at once in a status pass or a sweep; 1 probes one host
    // after another.
    int32_t PARALLEL_PROBES = 512;
    // The TCP ports a probe connects to beside the echo request (a comma list; empty: echo
    // only), and whether a machine with another MAC at a host's address is told apart.
    std::string PRESENCE_TCP_PORTS = kDefaultPresencePorts;
    int32_t PRESENCE_CHECK_MAC = 1;
    // The most ARP requests a second of a sweep that asks by ARP itself (nudgerctl with
    // CAP_NET_RAW, or root); values above the default are taken as the default.
    int32_t ARP_REQUESTS_PER_SECOND = 6000;
    Rgb ACTIVE_IMG_MASK_COLOR{0, 0, 255};
    Rgb ACTIVE_MARK_TEXT_COLOR{0, 0, 0};
    Rgb ACTIVE_MARK_BACK_COLOR{0, 255, 0};
    std::string ACTIVE_MARK_TEXT = " * ";  // at most kMarkTextMax bytes
    // After a wake from the window: how long each woken host is followed (0: not at all),
    // whether the desktop's notifications tell how it went, and whether closing the window
    // leaves the program in the tray.
    int32_t WAKE_FOLLOW_SECONDS = 180;
    int32_t NOTIFY = 1;
    int32_t CLOSE_TO_TRAY = 0;
    // The text marks of a machine present on the link that answers nothing else, and of
    // another machine at a host's address; each at most kMarkTextMax bytes.
    std::string SILENT_MARK_TEXT = " ~ ";
    std::string OTHER_MARK_TEXT = " ! ";

    friend bool operator==(const Options&, const Options&) = default;
};

inline constexpr std::size_t kMarkTextMax = 127;

// Columns of the host list: 0 the active mark, 1..5 the five host texts.
inline constexpr int kColumnCount = 6;
using ColumnWidths = std::array<int32_t, kColumnCount>;  // 0: computed by the window

// The main window's outer rectangle as stored in the WINDOW section; an absent key leaves
// the window where its own layout puts it.
struct WindowGeometry {
    std::optional<int32_t> x, y, width, height;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// The outer rectangle written at close.
struct WindowRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};
