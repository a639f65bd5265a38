#!/usr/bin/env bash
# qtbase.sh SOURCE PREFIX: cross-builds Debian's QtBase source for 64-bit
# Windows into PREFIX, with what the program needs and little else.
set -euo pipefail
source_dir=$1
prefix=$2
here=$(cd "$(dirname "$0")" && pwd)
build_dir="$prefix.build"

# With OpenGL off, the Windows platform plugin must leave out its dynamic-GL
# code too.
patch -d "$source_dir" -p1 --forward < "$here/qtbase-6.4-opengl-off.patch"

# Debian's host tools (moc, rcc, uic) serve the cross-build. Direct2D stays
# on: Gui does not link without it. Debian's source lacks the tablet
# library, so tablet events are off.
rm -rf "$build_dir"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_direct2d=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
cmake --build "$build_dir" -j "$(nproc)"
cmake --install "$build_dir"
rm -rf "$build_dir"
