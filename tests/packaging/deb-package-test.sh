#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks what it holds and what it depends on,
# unpacks it into a throw-away root and starts the unpacked program headless: SIGTERM must
# close it like its close button, and its settings must land in the user's configuration
# directory, not beside the installed program. Debian's own checkers (lintian,
# desktop-file-validate, appstreamcli) must accept the package, and both manual pages render.
#   tests/packaging/deb-package-test.sh <build directory> <expected version>
# Exits 77 (skipped) when the packaging tools or the checkers are missing.
set -euo pipefail

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli man dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps installs it)"
done
build=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
[ -x "$build/ui/nudger" ] && [ -x "$build/ui/nudgerctl" ] || fail "build nudger and nudgerctl first"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the unprivileged run below must reach the unpacked program

# --- The package -------------------------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(./usr/bin/nudger ./usr/bin/nudgerctl ./usr/share/applications/nudger.desktop
          ./usr/share/doc/nudger/copyright ./usr/share/doc/nudger/changelog.gz
          ./usr/share/man/man1/nudger.1.gz ./usr/share/man/man1/nudgerctl.1.gz)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/nudger.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
# Nothing of the build or the tests leaks into the package.
unexpected=$(grep -vE '^\./usr/(bin/nudger(ctl)?|share/applications/nudger\.desktop|share/icons/hicolor/[0-9]+x[0-9]+/apps/nudger\.png|share/doc/nudger/(copyright|changelog\.gz)|share/man/man1/nudger(ctl)?\.1\.gz|share/metainfo/[a-z0-9_.]+\.metainfo\.xml|share/lintian/overrides/nudger)?$|/$' <<<"$contents" || true)
[ -z "$unexpected" ] || fail "package holds unexpected files: $unexpected"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nudger ] || fail "Package is '$(field Package)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Version)" = "$2" ] || fail "Version is '$(field Version)', not $2"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
echo "Recommends: $(field Recommends)"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 iputils-ping qt6-translations-l10n; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done
for dep in samba-common-bin fonts-noto-cjk; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$(field Recommends)" || fail "Recommends lacks $dep"
done

# --- Unpacked into a throw-away root -----------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
exe=$root/usr/bin/nudger
grep -qx 'Exec=nudger' "$root/usr/share/applications/nudger.desktop" || fail "desktop entry: Exec"
grep -qx 'Icon=nudger' "$root/usr/share/applications/nudger.desktop" || fail "desktop entry: Icon"

# --- Debian's own checkers ---------------------------------------------------------------
# lintian: no error and no warning (info tags are printed for the log). An override belongs
# in the package with a comment saying why: the one there is for nudgerctl's static link.
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian found errors or warnings"; }
sed 's/^/lintian: /' "$work/lintian.log"
desktop_errors=$(desktop-file-validate "$root/usr/share/applications/nudger.desktop" 2>&1) ||
    fail "desktop-file-validate: $desktop_errors"
[ -z "$desktop_errors" ] || fail "desktop-file-validate: $desktop_errors"
metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} -eq 1 ] && [ -f "${metainfos[0]}" ] || fail "expected one metainfo file"
metainfo=${metainfos[0]}
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The whole tree: the launchable names a desktop file the package holds, and the icon.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
grep -qF "<id>$(basename "$metainfo" .metainfo.xml)</id>" "$metainfo" ||
    fail "metainfo file not named after its component id"
grep -qE "<release version=\"$2\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" ||
    fail "metainfo lacks the release $2"

# The changelog's newest entry is the packaged version.
changelog_version=$(zcat "$root/usr/share/doc/nudger/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$2" ] || fail "changelog's newest entry is '$changelog_version', not $2"
# The copyright file carries the licence of LICENSE, word for word.
copyright=$root/usr/share/doc/nudger/copyright
# The text of the stand-alone licence paragraph, the one after an empty line.
awk 'inside { sub(/^ /, ""); sub(/^\.$/, ""); print } previous == "" && /^License: Expat$/ { inside = 1 }
     { previous = $0 }' "$copyright" >"$work/terms"
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | diff -u - "$work/terms" ||
    fail "the copyright file's licence differs from LICENSE"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")" "$copyright" ||
    fail "the copyright file's notice differs from LICENSE"

# Both manual pages render without a warning; nudgerctl's describes every command it has.
for page in nudger nudgerctl; do
    MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" \
        >"$work/$page.man" 2>"$work/$page.man-warnings" || fail "man -l $page.1.gz"
    [ ! -s "$work/$page.man-warnings" ] || { cat "$work/$page.man-warnings"; fail "$page.1: warnings"; }
    grep -q '^NAME' "$work/$page.man" && grep -qE "^ *$page +- " "$work/$page.man" ||
        fail "$page.1 has no NAME line"
done
commands=$("$root/usr/bin/nudgerctl" --help | sed -n '/^Subcommands:$/,/^$/s/^  \([a-z]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands in nudgerctl --help"
for command in $commands; do
    # The command's subsection: from its heading to the next heading or section.
    section=$(awk -v heading="   nudgerctl $command " '
        index($0, heading) == 1 { inside = 1; next }
        inside && (/^   nudgerctl / || /^[A-Z]/) { exit }
        inside { print }' "$work/nudgerctl.man")
    [ -n "$section" ] || fail "nudgerctl.1 lacks the command $command"
    for option in $("$root/usr/bin/nudgerctl" "$command" --help | grep -oE '^  (-[a-z],)?--[a-z-]+' |
                    grep -vx '  -h,--help'); do
        grep -qF -- "$option" <<<"$section" || fail "nudgerctl.1 lacks $command's option $option"
    done
done
grep -q 'nudger\.ini' "$work/nudger.man" && grep -q 'LC_MESSAGES' "$work/nudger.man" ||
    fail "nudger.1 names neither the settings file nor the language variables"
echo "lintian, desktop-file-validate and appstreamcli accept the package; both manual pages render"
missing=$(ldd "$exe" "$root/usr/bin/nudgerctl" | grep 'not found' || true)
[ -z "$missing" ] || fail "unresolved libraries: $missing"
"$root/usr/bin/nudgerctl" --help >/dev/null || fail "nudgerctl --help"

# --- No capabilities ---------------------------------------------------------------------
# The package grants no capability: none on its files, and no maintainer script that sets
# one (an administrator may give nudgerctl CAP_NET_RAW; the window gives up any it gets).
dpkg-deb -e "$deb" "$work/control"
! grep -rlw setcap "$work/control" || fail "a maintainer script sets capabilities"
# A package archive holds no extended attributes, so the files as the install step left
# them (cpack's staging tree) are checked as well as the unpacked ones.
if command -v getcap >/dev/null; then
    caps=$(getcap -r "$work/out/_CPack_Packages" "$root" 2>&1)
    [ -z "$caps" ] || fail "installed files carry capabilities: $caps"
else
    echo "capability check skipped: getcap is not installed (package libcap2-bin)"
fi

# Starts a program headless with a fresh HOME, sends SIGTERM after 2 s and checks that it
# ended by itself with status 0 and left its settings in $HOME/.config/nudger.
#   run_installed <label> <home> <command...>
run_installed() {
    local label=$1 home=$2
    shift 2
    local status=0
    env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
        timeout --preserve-status -s TERM -k 10 2 "$@" >"$work/$label.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$work/$label.log"; fail "$label: exit status $status after SIGTERM"; }
    local ini=$home/.config/nudger/nudger.ini
    [ -f "$ini" ] || fail "$label: no settings file at $ini"
    grep -qx 'PORT_NO=7' "$ini" || fail "$label: settings file lacks PORT_NO=7"
    grep -qE '^WINDOW_WIDTH=[1-9][0-9]*$' "$ini" || fail "$label: settings file lacks the window size"
    echo "$label: closed cleanly, settings in ~/.config/nudger/nudger.ini"
}

if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$root/usr/bin"  # as a user meets an installed program: its directory is not theirs
    mkdir "$work/home"
    run_installed user "$work/home" "$exe"
    [ ! -e "$root/usr/bin/nudger.ini" ] || fail "settings written beside the installed program"
    exit 0
fi

# As an ordinary user (nobody), in a network namespace of its own with nothing in it.
mkdir "$work/home-user"
chown nobody "$work/home-user"
run_installed user "$work/home-user" \
    unshare --net setpriv --reuid=nobody --regid=nogroup --clear-groups "$exe"
[ ! -e "$root/usr/bin/nudger.ini" ] || fail "settings written beside the installed program"

# As root from a system prefix, which root could write: the settings still go to root's
# configuration directory. A private mount namespace puts the program at
# /opt/nudger/bin/nudger without touching the machine's own /opt.
if [ ! -d /opt ]; then
    echo "root run skipped: no /opt to mount over"
    exit 0
fi
mkdir "$work/home-root"
run_installed root "$work/home-root" unshare --mount --net sh -c '
    mount --make-rprivate / && mount -t tmpfs tmpfs /opt && mkdir -p /opt/nudger/bin &&
    cp "$1" /opt/nudger/bin/nudger && exec /opt/nudger/bin/nudger' sh "$exe"
