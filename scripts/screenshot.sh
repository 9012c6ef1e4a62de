#!/usr/bin/env bash
# Starts the built application under Xvfb and saves a screenshot of the screen.
#   scripts/screenshot.sh [output.png] [seconds to wait, default 3]
# With openbox installed a window manager runs as on a desktop (stacking,
# tool windows above their main window); TARVIK_SCREENSHOT_WM=none runs none.
# TARVIK_SCREENSHOT_SIZE sets the screen (default 1920x1080).
# Runs with a private home folder and user name, so it neither reads nor
# changes your settings and does not collide with a running instance.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-/tmp/tarvik-shot.png}")
wait_s=${2:-3}
binary=${TARVIK_BUILD_DIR:-build}/bin/tarvik
[ -x "$binary" ] || { echo "build first: scripts/tarvik.sh test" >&2; exit 2; }
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian packages xvfb and imagemagick)" >&2; exit 2; }
done

wm=${TARVIK_SCREENSHOT_WM:-openbox}
[ "$wm" = none ] || command -v "$wm" >/dev/null || wm=none
size=${TARVIK_SCREENSHOT_SIZE:-1920x1080}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data USER=tarvik-screenshot
export TARVIK_MESSAGEBOX_AUTOANSWER=1

xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  wm_pid=""
  if [ "$4" != none ]; then "$4" & wm_pid=$!; sleep 1; fi
  "$1" & pid=$!
  sleep "$2"
  import -window root "$3"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [ -n "$wm_pid" ]; then kill "$wm_pid"; wait "$wm_pid" 2>/dev/null || true; fi
' _ "$binary" "$wait_s" "$out" "$wm"
echo "$out"
