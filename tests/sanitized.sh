#!/usr/bin/env bash
# tests/sanitized.sh: builds the unit tests of the plain C++ libraries on
# their own, in build-asan, with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's assertions, and runs them. A read past an
# array's end or a dangling pointer, which the other builds may pass by
# luck, fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBLUEX_WITH_QT=OFF -DBLUEX_WITH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1 -fno-omit-frame-pointer $sanitizers -D_GLIBCXX_ASSERTIONS" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j "$(nproc)" --target core_tests
unset DISPLAY WAYLAND_DISPLAY
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E '^(tools|spreadsheet)\.'
