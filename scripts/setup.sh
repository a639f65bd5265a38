#!/usr/bin/env bash
# setup.sh run | test | bench | windows
#   run      installs what is missing, builds, installs the program into a
#            folder of the user's own (~/.local/lib/blue-exclusion/, with its
#            desktop entry in the user's menu) and starts it from there; the
#            history there (HisData.txt beside the program) is never
#            overwritten, and the first run puts the real draws of tests/data/
#            there to go on from
#   test     installs what is missing, builds, and runs every test headless
#   bench    installs what is missing, builds optimised, and runs the benchmarks
#   windows  installs the cross compiler and Wine, cross-builds Debian's QtBase
#            once into a cache (BLUEX_CACHE, else /var/cache/blue-exclusion or
#            ~/.cache/blue-exclusion), builds the program for Windows, makes
#            dist/blue-exclusion/ and its zip, and tests them under Wine
# Works on Debian 12 as root or as a user who may use sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in run | test | bench | windows) ;; *)
  echo "usage: $0 run|test|bench|windows" >&2
  exit 2
  ;;
esac

packages=(
  # build
  cmake g++ make pkg-config qt6-base-dev libgl-dev
  # the program's font: a Song-style CJK font where SimSun is not installed
  fonts-arphic-uming
  # tests, benchmarks and fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev locales
  # the program in a real window: X server, window and input tools, screenshots, accessibility
  xvfb xauth xdotool xclip x11-utils imagemagick python3 python3-pyatspi at-spi2-core dbus dbus-x11 strace procps desktop-file-utils
  # the copy pasted into a real spreadsheet: LibreOffice Calc's import, headless
  libreoffice-calc
  # reading the issue column back by OCR
  tesseract-ocr python3-pil
  # the window on a desktop whose only CJK font is Debian's default
  fonts-noto-cjk
)
[ "$mode" = run ] && packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-arphic-uming)
[ "$mode" = windows ] && packages=(
  # the Linux program, to compare the Windows one with
  cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-arphic-uming
  # the cross-build: MinGW-w64 with posix threads, Qt's host tools, GoogleTest's source
  g++-mingw-w64-x86-64-posix ninja-build qt6-base-dev-tools googletest dpkg-dev zip
  # the tests under Wine on an X server of their own
  wine wine64 xvfb xauth xdotool xclip x11-utils imagemagick python3 procps
  # the table read back by OCR, as on Linux
  tesseract-ocr python3-pil
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
if [ "$mode" = windows ]; then
  # The Linux program beside the Windows one, for the tests to compare; a
  # tree already configured keeps its options.
  linux_options=()
  [ -f build/CMakeCache.txt ] || linux_options=(-DBLUEX_WITH_TESTS=OFF -DBLUEX_WITH_BENCH=OFF)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${linux_options[@]}"
  cmake --build build -j "$jobs" --target blue-exclusion make-history
  exec bash scripts/windows/build.sh "$sudo"
fi
case "$mode" in
  run) build=build options=(-DBLUEX_WITH_TESTS=OFF -DBLUEX_WITH_BENCH=OFF) ;;
  test) build=build options=(-DBLUEX_WITH_TESTS=ON -DBLUEX_WITH_BENCH=ON) ;;
  bench) build=build-bench options=(-DBLUEX_WITH_TESTS=OFF -DBLUEX_WITH_BENCH=ON) ;;
esac
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    # Installed under the user's home, the history lies apart from the build:
    # rebuilding, rm -rf build or git clean -xdf never touches it, and no
    # edit of it needs root.
    bash scripts/install_for_user.sh "$build" "$HOME/.local"
    folder="$HOME/.local/$(sed -n 's/^BLUEX_INSTALL_DIR:STRING=//p' "$build/CMakeCache.txt")"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display: start it from a desktop session."
      exit 0
    fi
    exec "$folder/blue-exclusion"
    ;;
  test)
    # A locale whose decimal separator is a comma, for the number reading test.
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
      $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "no de_DE locale: that test is skipped"
    fi
    # Locales whose charsets are not UTF-8, and their languages' UTF-8 ones,
    # for the test of the system's reasons told in UTF-8.
    for made in zh_CN:GB18030:zh_CN.GB18030 zh_CN:UTF-8:zh_CN.UTF-8 zh_TW:BIG5:zh_TW.BIG5 zh_TW:UTF-8:zh_TW.UTF-8 \
                es_ES:ISO-8859-1:es_ES.ISO-8859-1 es_ES:UTF-8:es_ES.UTF-8; do
      IFS=: read -r input charset name <<<"$made"
      $sudo localedef -i "$input" -f "$charset" "$name" || echo "no $name locale: its case is skipped"
    done
    # Headless: in-process tests use Qt's offscreen platform, the end-to-end
    # tests an X server of their own.
    unset DISPLAY WAYLAND_DISPLAY
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
  bench)
    exec bench/run.sh "$build"
    ;;
esac
