#!/usr/bin/env bash
# Builds the libFuzzer targets and fuzzes each for a bounded time, seeded with the committed
# corpus and the generated material; fails when any run leaves a crash, leak, timeout or OOM.
#   fuzz.sh [seconds per target, 30] [parallel workers per target, 1] [target ...]
# Targets: xfile animated_mesh texture cp932 (all by default). FUZZ_BUILD names the build folder (build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
workers=${2:-1}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(xfile animated_mesh texture cp932)
build=${FUZZ_BUILD:-build-fuzz}

# The allocation tracker's operator delete releases with free; the build runs test programs.
export ASAN_OPTIONS=alloc_dealloc_mismatch=0
export SDL_VIDEODRIVER=offscreen VELMORIA_RENDERER=null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4} \
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIA_FUZZ=ON -DVELMORIA_SANITIZE=ON >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4} \
  cmake --build "$build" --target material "${targets[@]/#/fuzz_}"

# The committed corpus of a target: the models share one.
corpus_of() {
  case $1 in
    animated_mesh) echo tests/fuzz/corpus/xfile ;;
    *) echo "tests/fuzz/corpus/$1" ;;
  esac
}

# Seeds from the generated material: every model, and the small pictures.
seeds_of() {
  case $1 in
    xfile | animated_mesh) find "$build/material" -name '*.x' ;;
    texture) find "$build/material" -name '*.tga' -size -100k ;;
  esac
}

failed=0
for target in "${targets[@]}"; do
  work="$build/fuzz/$target"
  rm -rf "$work/artifacts"
  mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
  seeds_of "$target" | while read -r file; do cp -u "$file" "$work/seeds/"; done
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/"
           -print_final_stats=1)
  case $target in xfile | animated_mesh) options+=(-dict=tests/fuzz/xfile.dict) ;; esac
  [ "$workers" -gt 1 ] && options+=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  echo "== fuzz_$target: $seconds s, $workers worker(s)"
  status=0
  "$build/tests/fuzz/fuzz_$target" "${options[@]}" "$work/corpus" "$(corpus_of "$target")" "$work/seeds" \
    >"$work/log.txt" 2>&1 || status=$?
  grep -E '^stat::' "$work/log.txt" || true
  if [ $status -ne 0 ] || compgen -G "$work/artifacts/*" >/dev/null; then
    echo "fuzz_$target failed (status $status; log $work/log.txt):"; ls "$work/artifacts"; failed=1
  fi
done
exit $failed
