#!/usr/bin/env bash
# Starts the built application under Xvfb and saves a screenshot of the screen.
#   scripts/screenshot.sh [output.png] [seconds to wait, default 3]
# With openbox installed a window manager runs as on a desktop (stacking,
# tool windows above their main window); TARVIK_SCREENSHOT_WM=none runs none.
# TARVIK_SCREENSHOT_SIZE sets the screen (default 1920x1080).
# TARVIK_SCREENSHOT_PLAYBACK=<recording> opens a connection window playing the
# recording first (Connection > Open Playback, driven with xdotool); the test
# build's make_status_recording writes one:
#   build/bin/make_status_recording /tmp/status.rec
#   TARVIK_SCREENSHOT_PLAYBACK=/tmp/status.rec scripts/screenshot.sh docs/window.png 10
# Runs with a private home folder and user name, so it neither reads nor
# changes your settings and does not collide with a running instance.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-/tmp/tarvik-shot.png}")
wait_s=${2:-3}
binary=${TARVIK_BUILD_DIR:-build}/bin/tarvik
[ -x "$binary" ] || { echo "build first: scripts/tarvik.sh test" >&2; exit 2; }
playback=${TARVIK_SCREENSHOT_PLAYBACK:-}
[ -z "$playback" ] || playback=$(realpath "$playback")
tools="xvfb-run import"
[ -z "$playback" ] || tools="$tools xdotool"
for tool in $tools; do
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
  if [ -n "$5" ]; then
    sleep 3
    # The menu, the form and its fields where they are at a screen scale of 96 DPI.
    main=$(xdotool search --name "^Orvane Tarvik" | head -n 1)
    xdotool mousemove --window "$main" 75 17 click 1
    sleep 1
    xdotool key o
    sleep 2
    form=$(xdotool search --name "^Playback Window$" | head -n 1)
    xdotool mousemove --window "$form" 222 73 click 1
    xdotool type --delay 10 "$5"
    xdotool mousemove --window "$form" 285 231 click 1
  fi
  sleep "$2"
  import -window root "$3"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [ -n "$wm_pid" ]; then kill "$wm_pid"; wait "$wm_pid" 2>/dev/null || true; fi
' _ "$binary" "$wait_s" "$out" "$wm" "$playback"
echo "$out"
