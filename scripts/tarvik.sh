#!/usr/bin/env bash
# Sets up a Debian machine, builds Tarvik and runs it or its tests.
#   scripts/tarvik.sh run        build and start the application
#   scripts/tarvik.sh test       build and run every test
#   scripts/tarvik.sh sanitize   build with ASan/UBSan and run the tests of the code that reads outside input
#   scripts/tarvik.sh bench      build and run the benchmarks
#   scripts/tarvik.sh fuzz [s]   build the decoder fuzz target with clang and run it s seconds (60)
# CI runs the steps of test and sanitize one at a time, to time each:
#   install, test-build, test-run, sanitize-build, sanitize-run.
# TARVIK_BUILD_DIR names the folder of run and test (build).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config qtbase5-dev libqt5serialport5-dev
          libqcustomplot-dev libbenchmark-dev xvfb xauth fonts-dejavu-core fonts-dejavu-extra
          fonts-roboto-unhinted clang libclang-rt-14-dev lld)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Release with line tables only: quick to build on a small machine, and stack
# traces still name files and lines. TARVIK_QUICK_BUILD=1 (set by CI) builds
# without optimisation or debug information instead, which compiles in about
# half the time, and links the folders' libraries shared, so that the test
# executables stay small; the tests behave the same.
build() {
  local dir=$1; shift
  local flags="-O2 -g1 -DNDEBUG" shared=OFF
  [ "${TARVIK_QUICK_BUILD:-0}" = 1 ] && flags="-O0 -g0 -DNDEBUG" shared=ON
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DTARVIK_SHARED_LIBRARIES=$shared "$@" >/dev/null
  # A header added to an existing build is not always handed to moc; making
  # every library re-check its headers costs little (unchanged ones are skipped).
  find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  cmake --build "$dir" -j "$(jobs)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

run_tests() {
  local dir=$1 log
  log=$(mktemp)
  # Tests that drive devices and timers can miss a scaled deadline on a
  # heavily loaded machine; a test that fails is run again (up to 3 times)
  # and its failures stay in the output. A test that passed only on a retry
  # is named at the end, so that a flaky test does not go unnoticed.
  local status=0
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$(jobs)" \
    --repeat until-pass:3 2>&1 | tee "$log" || status=$?
  report_retries "$log"
  rm -f "$log"
  return "$status"
}

# Names every test that failed once (or timed out) yet passed in the end.
report_retries() {
  local log=$1 name retried=()
  while read -r name; do
    grep -Eq "Test +#[0-9]+: $name \.+ +Passed" "$log" && retried+=("$name")
  done < <(grep -Eo 'Test +#[0-9]+: [^ ]+ \.+\*+(Failed|Timeout|Exception)' "$log" \
             | sed -E 's/^Test +#[0-9]+: ([^ ]+) .*/\1/' | sort -u)
  if [ ${#retried[@]} -gt 0 ]; then
    echo "Passed only on a retry (${#retried[@]}): ${retried[*]}"
  else
    echo "No test needed a retry."
  fi
}

sanitize_dir=build-sanitize
# The sanitizers watch the code that reads bytes from outside: the protocol,
# the decoders, the connections and their devices, and the agents and panels
# that parse receiver text or files (console, logging, port tables, receiver
# information, the settings and layout files). The rest of the suite runs in
# the plain build only.
SANITIZE_TESTS='^(protocol|decoders|connection|tiles/logging|tiles/ports)/'
# The console's tests but its live capture, whose timed capture window a
# sanitized run on a loaded machine starves (it runs in the plain pass).
SANITIZE_TESTS+='|^tiles/console/tst_(consolecommands|consolefiles|consolepane|eventhistorypanel|eventhistoryplayback'
SANITIZE_TESTS+='|eventstatusrules|loghousekeeping|reconnectwhilebrowsing|savedata|tilesaveconfig)$'
SANITIZE_TESTS+='|^tiles/status/tst_(receiverinfohandshake|receiverinfopanel|connectedreceiverinfo)$'
# The full-view round trip of every tile: a tile that keeps a widget its
# container deleted shows here.
SANITIZE_TESTS+='|^app/tst_(startup|connectionmanagerpreferences|connectionwindowcontent|tilefullviews|consolereset)$'
SANITIZE_TESTS+='|^connections_ui/tst_(newconnectionform|connectiontile)$'
# A reconnect while a full view or panel asks its own question: the old view
# must outlive the question and do nothing after it.
SANITIZE_TESTS+='|^tiles/positionmode/tst_positionmodereconnect$|^update/tst_softwareupdatepanel$'
# A reconnect while a real box or chooser of a tile is open, and the
# retirement that keeps the tile until the box's loop has ended.
SANITIZE_TESTS+='|^app/tst_(reconnectwhileboxopen|importacrossreconnect)$|^widgets/tst_retirement$'

sanitize_build() {
  # Shared libraries: statically linked, every sanitized test executable
  # would be about 85 MB. Only the tests it runs and what they need are built.
  # The test executables compile without optimisation (instrumented all the
  # same), in half the time; the code under test keeps -O1.
  BUILD_TARGET=tarvik_tests build "$sanitize_dir" -DTARVIK_SANITIZE=ON -DTARVIK_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTARVIK_SHARED_LIBRARIES=ON -DTARVIK_TEST_COMPILE_OPTIONS=-O0 \
        "-DTARVIK_TEST_FILTER=$SANITIZE_TESTS"
}

sanitize_run() {
  # Allocation stacks are taken with the frame-pointer unwinder: the slow
  # unwinder made the widget tests several times slower (a reconnect table
  # 35 s against 470 s on a loaded machine), enough to miss their scaled
  # deadlines, and the suppressions below still match with it.
  ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1 run_tests "$sanitize_dir"
}

BUILD_DIR=${TARVIK_BUILD_DIR:-build}
cmd=${1:-}
case "$cmd" in
  run)
    ensure_packages
    build "$BUILD_DIR"
    exec "$BUILD_DIR"/bin/tarvik "${@:2}"
    ;;
  test)
    ensure_packages
    build "$BUILD_DIR"
    run_tests "$BUILD_DIR"
    ;;
  sanitize)
    ensure_packages
    sanitize_build
    sanitize_run
    ;;
  install)
    ensure_packages
    ;;
  test-build)
    ensure_packages
    build "$BUILD_DIR"
    ;;
  test-run)
    run_tests "$BUILD_DIR"
    ;;
  sanitize-build)
    ensure_packages
    sanitize_build
    ;;
  sanitize-run)
    sanitize_run
    ;;
  bench)
    ensure_packages
    build build-bench -DCMAKE_BUILD_TYPE=Release -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=ON
    for b in build-bench/bin/bench_*; do "$b" "${@:2}"; done
    ;;
  fuzz)
    ensure_packages
    seconds=${2:-60}
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DTARVIK_SANITIZE=ON -DTARVIK_BUILD_FUZZ=ON \
          -DTARVIK_BUILD_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$(jobs)" --target fuzz_decoders
    corpus=$(mktemp -d)
    long=$(mktemp -d)
    trap 'rm -rf "$corpus" "$long"' EXIT
    # Megabyte inputs the framer must stay linear on: a run of each frame
    # start, alone and closed by a line end, random bytes and the long binary
    # sync repeated. Made here rather than committed; each must run well
    # inside the time-out on its own.
    for c in '#' '<' '[' '$' '%'; do
      head -c 1048576 /dev/zero | tr '\0' "$c" > "$long/run_$(printf '%02x' "'$c")"
      { cat "$long/run_$(printf '%02x' "'$c")"; printf '*1\r\n'; } > "$long/line_$(printf '%02x' "'$c")"
    done
    head -c 1048576 /dev/urandom > "$long/random"
    printf '\xAA\x44\x12\x1C' > "$long/syncs"
    for _ in $(seq 18); do cat "$long/syncs" "$long/syncs" > "$long/syncs2"; mv "$long/syncs2" "$long/syncs"; done
    build-fuzz/bin/fuzz_decoders -timeout=5 -rss_limit_mb=2048 "$long"/*
    # New inputs go to the scratch corpus; the committed seeds are only read.
    # Two thirds of the time at the default input length, the rest with
    # inputs up to 1 MiB, the long seeds among them.
    long_seconds=$((seconds / 3))
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build-fuzz/bin/fuzz_decoders -max_total_time="$((seconds - long_seconds))" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" tests/decoders/fuzz/seeds
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build-fuzz/bin/fuzz_decoders -max_total_time="$long_seconds" -max_len=1048576 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$corpus" tests/decoders/fuzz/seeds "$long"
    ;;
  *)
    echo "usage: $0 run|test|sanitize|bench|fuzz|install|test-build|test-run|sanitize-build|sanitize-run" >&2
    exit 2
    ;;
esac
