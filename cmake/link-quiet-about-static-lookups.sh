#!/bin/sh
# Runs the link command it is given and passes on everything the linker prints, except the
# C library's notes that a static program's name and user look-ups load the look-up modules
# at run time ("Using 'getaddrinfo' in statically linked applications requires ..."), each
# with the "in function" line naming where the call is. nudgerctl expects those; any other
# warning or error still shows, and the link's status is the linker's own.
output=$("$@" 2>&1)
status=$?
if [ -n "$output" ]; then
    printf '%s\n' "$output" | awk '
        /: in function `/ { held = $0; next }
        /warning: Using .[a-z_0-9]+. in statically linked applications requires at runtime the shared libraries from the glibc version used for linking/ { held = ""; next }
        { if (held != "") { print held; held = "" } print }
        END { if (held != "") print held }
    ' >&2
fi
exit $status
