#!/usr/bin/env bash
# Builds the engine and runs the player or the tests.
#   ./vezer.sh run [player arguments]   build, then run the player on the game (VEZER_BUNDLE_PATH=build/Demo: the demo)
#   ./vezer.sh test                     build, then run every test
#   ./vezer.sh test --sanitize          the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"

command="${1:-}"
shift || true

bash Tools/setup.sh

build_dir=build
cmake_flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=build-sanitize
  cmake_flags=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEZER_SANITIZE=ON)
  # Leaks kept for the life of the process by system libraries (the embedded runtime) are
  # listed in the suppression file; a UB report stops the test with its stack.
  export LSAN_OPTIONS="suppressions=$PWD/Tools/sanitize/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  # On this C library the leak checker's record of dynamic thread-local blocks can hold garbage
  # (seen while the GL driver's shader cache runs), and reading it at exit crashes the checker
  # ("Tracer caught signal 11"): those blocks are left untracked.
  export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
fi

jobs=$(nproc)
cmake -S . -B "$build_dir" "${cmake_flags[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"

case "$command" in
  run)
    exec "$build_dir/VezerPlayer" "$@"
    ;;
  test)
    cd "$build_dir"
    exec ctest --output-on-failure -j "$jobs" "$@"
    ;;
  *)
    echo "usage: $0 run [player arguments] | test [--sanitize]" >&2
    exit 2
    ;;
esac
