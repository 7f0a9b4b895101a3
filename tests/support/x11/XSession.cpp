/*
 * Opens this process's Xlib connection to the private server in server_, but only when that server
 * started. The connection is closed on destruction; if the server did not start, display_ stays
 * null and FindViewable returns 0. FindViewable looks through the root window's direct children
 * for a viewable one whose WM_NAME matches the title exactly. SendDeleteWindow posts the
 * WM_PROTOCOLS / WM_DELETE_WINDOW client message that a window manager sends for a close button.
 */
#include "tests/support/x11/XSession.h"

#include <X11/Xutil.h>

XSession::XSession(const std::string& screen, const std::vector<std::string>& extraArgs)
    : server_(screen, extraArgs) {
    if (server_.Running()) {
        display_ = XOpenDisplay(server_.Name().c_str());
    }
}

XSession::~XSession() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

Window XSession::FindViewable(const std::string& title) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree reports failure as 0, and it lists only the root's direct children, so windows
    // nested deeper are never found.
    if (display_ == nullptr ||
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        XTextProperty name;
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || XGetWMName(display_, children[i], &name) == 0) {
            continue;
        }
        if (name.value != nullptr && title == reinterpret_cast<const char*>(name.value)) {
            found = children[i];
        }
        XFree(name.value);
    }
    XFree(children);
    return found;
}

void XSession::SendDeleteWindow(Window window) const {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // XSendEvent only queues the request in Xlib's buffer; the flush sends it now rather than at
    // the connection's next round trip.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}
