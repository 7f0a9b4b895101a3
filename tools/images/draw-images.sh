#!/usr/bin/env bash
# Redraws res/images from tools/images/DrawImages.cpp. Run it after changing a picture there
# and commit the PNG files it writes; the normal build only embeds them.
#   tools/images/draw-images.sh [build directory]   (default: build/images)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/images}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUDGER_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target nudger_draw_images
"$build/tools/nudger_draw_images" res/images
