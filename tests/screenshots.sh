#!/usr/bin/env bash
# Starts Nudger under Xvfb, once in English and once in Japanese, and saves screenshots of
# its main window (and of the window with its Edit menu open) as PNG files, so that anyone
# can look at them. Then, when the build has it (target window_screenshots), draws the window
# and the Options dialog in English, Japanese and on a dark palette (main-*.png,
# options-*.png: the pictures in docs/). Not part of the test suite.
#   tests/screenshots.sh [path to the nudger executable] [output directory]
# Needs Xvfb, xdotool, xwd and netpbm (xwdtopnm, pnmtopng) or ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
# The program probes its hosts when it starts: keep it in a network namespace of its own.
if [ -z "${NUDGER_PRIVATE_NETNS:-}" ]; then
    NUDGER_PRIVATE_NETNS=1 exec scripts/in-private-netns tests/screenshots.sh "$@"
fi
exe=$(realpath "${1:-build/release/ui/nudger}")
out=$(realpath -m "${2:-build/screenshots}")
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display

capture() {  # window id or "root", file
    local which=(-id "$1")
    [ "$1" = root ] && which=(-root)
    if command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null; then
        xwd -silent "${which[@]}" | xwdtopnm 2>/dev/null | pnmtopng >"$2"
    else
        import -window "$1" "$2"
    fi
}

cp "$exe" "$work/Nudger"
for lang in en_US.UTF-8 ja_JP.UTF-8; do
    cat >"$work/Nudger.ini" <<'INI'
[SETTING]
DEFAULT_HOST=1
INIT_REFRESH=0
AUTO_REFRESH=0
[WINDOW]
WINDOW_X=20
WINDOW_Y=20
[HOST_0]
HOST_NAME=fileserver
COMMENT=Rack 2, upper shelf
IP_ADDR=10.0.0.10
NET_MASK=255.255.255.0
MAC_ADDR=00:11:22:33:44:55
[HOST_1]
HOST_NAME=workstation-07
COMMENT=設計部の端末
IP_ADDR=10.0.0.57
NET_MASK=255.255.255.0
MAC_ADDR=00:1A:2B:3C:4D:5E
[HOST_2]
HOST_NAME=nas
COMMENT=
IP_ADDR=10.0.1.3
NET_MASK=
MAC_ADDR=AA:BB:CC:DD:EE:FF
INI
    LANG=$lang LC_ALL=$lang "$work/Nudger" >/dev/null 2>&1 &
    app_pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Nudger$' | head -n 1)
    sleep 1
    name=${lang%%_*}
    capture "$window" "$out/main-$name.png"
    # The Edit menu, opened with its mnemonic, over the window.
    xdotool windowfocus --sync "$window" key alt+e
    sleep 0.7
    capture root "$out/menu-$name.png"
    xdotool key Escape Escape
    kill -TERM "$app_pid"
    wait "$app_pid" || true
    app_pid=
    echo "saved $out/main-$name.png and $out/menu-$name.png"
done

drawer="$(dirname "$exe")/../tests/tools/window_screenshots"
if [ -x "$drawer" ]; then
    cp "$work/Nudger.ini" "$work/drawn.ini"
    QT_QPA_PLATFORM=offscreen "$drawer" "$work/drawn.ini" "$out"
fi
