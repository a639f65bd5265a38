#!/usr/bin/env bash
# fuzz/run.sh SECONDS [large]: builds the fuzz target in fuzz/build and runs
# it for that many seconds on a copy of the seed corpus, with the dictionary.
# With "large" it runs on a corpus of its own, with inputs up to 1 MiB from
# the first run on (no growing length limit), and with seeds near that size
# made here: the most draws a history holds, one more, a line of 1 MiB and
# GB18030 draws. Exits 0 only when nothing crashed, hung, leaked or tripped
# a sanitizer; a finding is left in fuzz/build/findings/ (findings-large/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
mode=${2:-small}
build=$here/build
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target history_fuzzer
case $mode in
  small)
    corpus=$build/corpus findings=$build/findings
    lengths=(-max_len=65536)
    ;;
  large)
    corpus=$build/corpus-large findings=$build/findings-large
    lengths=(-max_len=1048576 -len_control=0)
    ;;
  *)
    echo "usage: fuzz/run.sh SECONDS [large]" >&2
    exit 2
    ;;
esac
mkdir -p "$corpus" "$findings"
cp -n "$here"/seeds/* "$corpus"/
if [[ $mode == large ]]; then
  draws() { # draws COUNT SEED: well-formed draws, the newest last
    awk -v count="$1" -v seed="$2" 'BEGIN {
      srand(seed)
      for (i = 0; i < count; i++) {
        printf "%d", 2000001 + i
        for (j = 0; j < 6; j++) printf " %02d", 1 + int(rand() * 33)
        printf " %02d\r\n", 1 + int(rand() * 16)
      }
    }'
  }
  [[ -e $corpus/large-most-draws.txt ]] || draws 32767 30 >"$corpus/large-most-draws.txt"
  [[ -e $corpus/large-one-draw-too-many.txt ]] || draws 32768 31 >"$corpus/large-one-draw-too-many.txt"
  [[ -e $corpus/large-line.txt ]] ||
    awk 'BEGIN { printf "2008131"; for (i = 0; i < 349000; i++) printf " %02d", 1 + i % 33; printf "\r\n" }' \
      >"$corpus/large-line.txt"
  # 第 and 期 in GB18030, a four-byte character and full-width digits.
  [[ -e $corpus/large-gb18030.txt ]] ||
    awk 'BEGIN { for (i = 0; i < 20000; i++)
      printf "%d \265\332 01 02 03 04 05 06 07 \201\060\201\060 \243\260\243\261\r\n", 2000001 + i }' \
      >"$corpus/large-gb18030.txt"
fi
cd "$findings"
"$build/history_fuzzer" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${lengths[@]}" -dict="$here/history.dict" \
  -print_final_stats=1 -artifact_prefix="$findings/"
echo "fuzzing ($mode): no crash, hang, leak or sanitizer report in ${seconds} seconds"
