#!/usr/bin/env bash
# Builds the libFuzzer targets of the program's readers (tests/fuzz/: settings, markup and CP932,
# 3DS, PNG, JPEG, BMP, TGA, DIB, stars, NGC, nearby galaxies, survey, ssystem, orbit files, places,
# the master/slave decoder) with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ and runs each for a given time on a corpus seeded from runtime/. Not part of CI.
#
#   tools/fuzz.sh [--time SECONDS] [--keep-going] [--list] [TARGET ...] [-- LIBFUZZER-OPTION ...]
#
# --time: seconds per target (default 60). --keep-going: an undefined-behaviour report does not end
# the run (each distinct report counts as a finding); a memory error, a leak, an abort, a run over
# 25 s or one allocation over 1.5 GB (the image readers take up to 1 GB of pixels) always ends it.
# Without TARGET every target runs, one after the other. Each target's longest input is in its line
# of tests/fuzz/CMakeLists.txt (MAX_LEN); a seed longer than it is cut to it.
# Kept between runs: the corpora in build-fuzz/corpus/<target>/, the inputs that failed in
# build-fuzz/findings/<target>/, the last log of each target in build-fuzz/logs/<target>.log (the
# readers' own console lines are left out of it; run an input again, with them, by
# build-fuzz/tests/fuzz/<target> <input> from a folder that links runtime/'s data as below). The
# targets run in a scratch folder that links runtime/'s data, spacecraft, textures and title folders;
# nothing is written into runtime/. The end is a table of the runs, the runs per second (of the
# whole run, start-up included) and the findings of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=60
keep_going=0
list=0
targets=()
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    --keep-going) keep_going=1; shift ;;
    --list) list=1; shift ;;
    --) shift; extra=("$@"); break ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

tools/setup.sh --fuzz
build=build-fuzz
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVORA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
manifest=$build/tests/fuzz/fuzz-targets.txt
mapfile -t all < <(cut -d' ' -f1 "$manifest")
if [ "$list" = 1 ]; then
  printf '%s\n' "${all[@]}"
  exit 0
fi
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  grep -q "^$t " "$manifest" || { echo "fuzz: no target $t (tools/fuzz.sh --list)" >&2; exit 2; }
done
cmake --build "$build" --parallel 3 --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kivora-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/work" "$scratch/tmp"
for entry in data spacecraft textures title; do
  ln -s "$root/runtime/$entry" "$scratch/work/$entry"
done

# Seeds of the formats runtime/ has no file of: small bitmaps written here.
seed_bitmaps() {
  python3 - "$1" <<'PY'
import struct, sys
folder = sys.argv[1]
def bmp(name, width, height, bits, palette, rows):
    pixels = b"".join(rows)
    offset = 14 + 40 + 4 * len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    open(f"{folder}/{name}", "wb").write(head + info + table + pixels)
bmp("rgb.bmp", 2, 2, 24, [], [bytes([0, 0, 255, 0, 255, 0, 0, 0]), bytes([255, 0, 0, 255, 255, 255, 0, 0])])
bmp("grey.bmp", 3, 2, 8, [(0, 0, 0), (128, 128, 128), (255, 255, 255)], [bytes([0, 1, 2, 0]), bytes([2, 1, 0, 0])])
tga = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 24, 0)
open(f"{folder}/rgb.tga", "wb").write(tga + bytes(range(12)))
rle = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, 2, 2, 24, 0)
open(f"{folder}/rle.tga", "wb").write(rle + bytes([0x83, 10, 20, 30]))
PY
}

export TMPDIR=$scratch/tmp
# A quarantine of 64 MB (not 256) holds the frees of many runs, yet lets the allocator reuse memory
# before every allocation costs fresh pages.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=$((1 - keep_going))
mkdir -p "$build/logs"
report=()
for t in "${targets[@]}"; do
  corpus=$root/$build/corpus/$t
  findings=$root/$build/findings/$t
  log=$root/$build/logs/$t.log
  mkdir -p "$corpus" "$findings"
  max_len=$(grep "^$t " "$manifest" | cut -d' ' -f2)
  read -r -a seeds <<<"$(grep "^$t " "$manifest" | cut -d' ' -f3-)"
  for pattern in "${seeds[@]}"; do
    for seed in runtime/$pattern; do
      [ -f "$seed" ] && cp -n "$seed" "$corpus/$(echo "${seed#runtime/}" | tr / _)"
    done
  done
  case $t in bmp_fuzz | dib_fuzz | tga_fuzz) seed_bitmaps "$corpus" ;; esac
  before=$(find "$findings" -type f | wc -l)
  echo "fuzz: $t for $seconds s"
  status=0
  started=$(date +%s%N)
  (cd "$scratch/work" && "$root/$build/tests/fuzz/$t" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=25 -rss_limit_mb=4096 -malloc_limit_mb=1536 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" \
    ${extra[@]+"${extra[@]}"} "$corpus") >"$log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}' || true)
  [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#' || true)
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  rate='?'
  [ -z "$runs" ] || rate=$(( runs * 1000 / (elapsed_ms > 0 ? elapsed_ms : 1) ))
  stopped=$(( $(find "$findings" -type f | wc -l) - before ))
  undefined=$( (grep -o 'runtime error: .*' "$log" || true) | sort -u | wc -l)
  [ "$keep_going" = 1 ] || undefined=0
  report+=("$(printf '%-20s %12s %10s %9s   %s' "$t" "${runs:-?}" "$rate" $((stopped + undefined)) \
    "$([ $status = 0 ] || echo "stopped: see $build/logs/$t.log")")")
done
printf '%-20s %12s %10s %9s\n' target runs runs/s findings
printf '%s\n' "${report[@]}"
