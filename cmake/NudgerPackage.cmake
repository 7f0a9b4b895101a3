# `cpack -G DEB`: the Debian package of what `cmake --install` puts in place (the two
# programs, the launcher entry and the icons).
set(CPACK_PACKAGE_NAME nudger)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # as the About dialog shows it
set(CPACK_PACKAGE_VENDOR "Nudger developers")
set(CPACK_PACKAGE_CONTACT "${NUDGER_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wake-on-LAN host manager for the desktop")
# The extended description: lines of at most 80 columns, as Debian's tools show them; CPack
# indents each line and writes an empty one as " .".
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Nudger keeps the list of the machines on your LAN and wakes them with"
       "Wake-on-LAN magic packets. It shows which of them are up, refreshed at an"
       "interval you choose, looks up host names, addresses and MAC addresses,"
       "collects the running machines of an address range, shuts Windows hosts down"
       "remotely through Samba and exchanges hosts with other programs through the"
       "clipboard as plain text. It runs with the user's own rights."
       ""
       "The package holds the window, nudger, with its English and Japanese"
       "interface, and nudgerctl, which does the same from scripts and the command"
       "line on the same host list.")
set(CPACK_STRIP_FILES ON)
set(CPACK_NUDGER_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStripComments.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
# The ping command probes hosts by default; Qt's own texts (standard buttons, the colour
# dialog) come from Qt's translations; Samba's net runs the remote shutdown, and the Japanese
# interface needs a CJK font to draw.
find_program(NUDGER_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NUDGER_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "iputils-ping, qt6-translations-l10n")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6, libqt6gui6, libqt6core6, libstdc++6, libc6, iputils-ping, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "samba-common-bin, fonts-noto-cjk")
include(CPack)
