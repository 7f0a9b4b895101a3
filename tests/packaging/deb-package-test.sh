#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks what it holds and what it depends on,
# unpacks it into a throw-away root and starts the unpacked program headless: SIGTERM must
# close it like its close button, and its settings must land in the user's configuration
# directory, not beside the installed program.
#   tests/packaging/deb-package-test.sh <build directory> <expected version>
# Exits 77 (skipped) when the packaging tools are missing.
set -euo pipefail

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

for tool in cpack dpkg-deb; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps installs it)"
done
build=$(realpath "$1")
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
expected=(./usr/bin/nudger ./usr/bin/nudgerctl ./usr/share/applications/nudger.desktop)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/nudger.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
# Nothing of the build or the tests leaks into the package.
unexpected=$(grep -vE '^\./usr/(bin/nudger(ctl)?|share/applications/nudger\.desktop|share/icons/hicolor/[0-9]+x[0-9]+/apps/nudger\.png|share/doc/.*)?$|/$' <<<"$contents" || true)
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
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/nudger.desktop"
fi
missing=$(ldd "$exe" "$root/usr/bin/nudgerctl" | grep 'not found' || true)
[ -z "$missing" ] || fail "unresolved libraries: $missing"
"$root/usr/bin/nudgerctl" --help >/dev/null || fail "nudgerctl --help"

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
