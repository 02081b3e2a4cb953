#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 15), starting from its seed
# corpus in tests/fuzz/NAME. New inputs go to build/fuzz/corpus/NAME, kept between runs; a
# failing input is saved as build/fuzz/crash-NAME-... and the script exits non-zero.
#   usage: tools/fuzz.sh [SECONDS] [NAME...]     NAME: script_line options particles text_field
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(script_line options particles text_field)

# The longest input of each target: a few script lines, a command line, a description file,
# a burst of typing.
declare -A max_len=([script_line]=512 [options]=512 [particles]=8192 [text_field]=256)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_JOBS:-6}"

failed=()
for name in "${targets[@]}"; do
  [[ -n "${max_len[$name]:-}" ]] || { echo "fuzz: no target $name" >&2; exit 2; }
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  # A dictionary of the format's words, where the target has one.
  dict=()
  [[ -f tests/fuzz/$name.dict ]] && dict=(-dict="tests/fuzz/$name.dict")
  echo "fuzz: $name for ${seconds}s"
  if ! build/fuzz/tests/fuzz/fuzz_"$name" "${dict[@]}" -max_total_time="$seconds" -max_len="${max_len[$name]}" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/crash-$name-" \
      "$corpus" "tests/fuzz/$name" 2>build/fuzz/"$name".log; then
    tail -n 40 build/fuzz/"$name".log >&2
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" build/fuzz/"$name".log | sed "s/^/fuzz: $name /"
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]} (inputs in build/fuzz/crash-*)" >&2
  exit 1
fi
echo "fuzz: all passed"
