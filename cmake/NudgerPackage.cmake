# `cpack -G DEB`: the Debian package of what `cmake --install` puts in place (the two
# programs, the launcher entry and the icons).
set(CPACK_PACKAGE_NAME nudger)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # as the About dialog shows it
set(CPACK_PACKAGE_VENDOR "Nudger developers")
set(CPACK_PACKAGE_CONTACT "Nudger maintainers <maintainers@users.noreply.c-seed-90579fd3.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wake-on-LAN host manager for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Nudger keeps the list of machines on your LAN, wakes them with magic packets, shows which of them are up, looks up names, addresses and MACs, collects the running machines of an address range, shuts Windows hosts down remotely and exchanges hosts through the clipboard. nudgerctl does the same from the command line.")
set(CPACK_STRIP_FILES ON)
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
