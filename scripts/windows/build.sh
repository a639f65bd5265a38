#!/usr/bin/env bash
# build.sh [sudo]: the Windows build, run by `setup.sh windows` once the
# packages are in: QtBase and GoogleTest cross-built into the cache (once
# for each version and recipe), the program and its Qt-free tests in
# build-windows/, the folder dist/blue-exclusion/ and its zip, and the tests
# under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=${1:-}
here=scripts/windows
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

if [ -n "${BLUEX_CACHE:-}" ]; then
  cache=$BLUEX_CACHE
elif [ -w /var/cache ] || { [ -d /var/cache/blue-exclusion ] && [ -w /var/cache/blue-exclusion ]; }; then
  cache=/var/cache/blue-exclusion
else
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/blue-exclusion
fi
mkdir -p "$cache"

# A cache entry is named by what it is built from, and complete once its
# stamp is there; a half-built one is built again.
recipe_hash() { cat "$@" | sha256sum | cut -c1-12; }

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_prefix=$cache/qtbase-$qt_version-$(recipe_hash "$here/qtbase.sh" "$here/qtbase-6.4-opengl-off.patch" "$toolchain")
if [ ! -f "$qt_prefix/.complete" ]; then
  started=$SECONDS
  download=$(mktemp -d "$cache/download.XXXXXX")
  # Debian's source of the same QtBase as the host tools: a deb-src entry for
  # the archive the system uses, there only for the download.
  source_list=/etc/apt/sources.list.d/blue-exclusion-qt-source.sources
  remove_source_entry() {
    $sudo rm -f "$source_list" "${source_list%.sources}.list"
    $sudo apt-get update -q >/dev/null || true
  }
  trap 'remove_source_entry; rm -rf "$download"' EXIT
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/p; /^Types:/!p' /etc/apt/sources.list.d/debian.sources |
      $sudo tee "$source_list" >/dev/null
  else
    source_list=${source_list%.sources}.list
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "$source_list" >/dev/null
  fi
  $sudo apt-get update -q
  (cd "$download" && apt-get source -q "qt6-base=$qt_version")
  remove_source_entry
  trap 'rm -rf "$download"' EXIT

  rm -rf "$qt_prefix"
  bash "$here/qtbase.sh" "$(ls -d "$download"/qt6-base-*/)" "$qt_prefix"
  touch "$qt_prefix/.complete"
  rm -rf "$download"
  trap - EXIT
  echo "QtBase $qt_version for Windows built in $((SECONDS - started)) s into $qt_prefix"
fi

gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gtest_prefix=$cache/googletest-$gtest_version-$(recipe_hash "$toolchain")
if [ ! -f "$gtest_prefix/.complete" ]; then
  rm -rf "$gtest_prefix" "$gtest_prefix.build"
  cmake -S /usr/src/googletest -B "$gtest_prefix.build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF
  cmake --build "$gtest_prefix.build" -j "$jobs"
  cmake --install "$gtest_prefix.build"
  rm -rf "$gtest_prefix.build"
  touch "$gtest_prefix/.complete"
fi

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBLUEX_WITH_TESTS=ON -DBLUEX_WITH_BENCH=OFF
cmake --build build-windows -j "$jobs"

# The folder to unzip on Windows: the program, Qt's libraries and the two
# plugins it loads, the MinGW runtime; stripped.
folder=dist/blue-exclusion
rm -rf dist
mkdir -p "$folder/platforms" "$folder/styles"
cp build-windows/bin/blue-exclusion.exe "$folder/"
cp "$qt_prefix"/bin/Qt6{Core,Gui,Widgets}.dll "$folder/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
runtime_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
cp "$runtime_dir"/{libstdc++-6,libgcc_s_seh-1}.dll /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$folder/"
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
(cd dist && zip -q -r -9 blue-exclusion-windows-x86_64.zip blue-exclusion)
echo "dist/blue-exclusion: $(du -sb "$folder" | cut -f1) bytes; dist/blue-exclusion-windows-x86_64.zip: $(stat -c %s dist/blue-exclusion-windows-x86_64.zip) bytes"

exec bash tests/windows/run_under_wine.sh "$folder" build-windows build
