#!/usr/bin/env bash
# Formats the project's C++ sources (*.cpp, *.h in the source folders that the top-level
# CMakeLists.txt names, as tools/source_folders.py finds them) with the checkout's .clang-format.
# With --check nothing is written: the files that would change are listed and the script exits
# non-zero if there are any. Either way the last line says which files it took.
#   usage: tools/format.sh [--check]      CLANG_FORMAT picks the binary (default clang-format)
set -euo pipefail

cd "$(dirname "$0")/.."
check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "format: $clang_format not found" >&2; exit 2; }

# Every C++ source is ours; sources generated at build time live under build/ and are not here.
# A folder of sources that the build does not know is refused rather than left unformatted.
folder_list=$(python3 tools/source_folders.py) ||
  { echo "format: source folders unknown to the build" >&2; exit 2; }
mapfile -t folders <<<"$folder_list"
mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
((${#files[@]})) || { echo "format: no sources found" >&2; exit 2; }

what="${#files[@]} C++ sources (*.cpp, *.h) in ${folders[*]}"
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "${FORMAT_JOBS:-4}" "$clang_format" -i --style=file
  echo "format: formatted $what with .clang-format"
  exit 0
fi

differ=()
for f in "${files[@]}"; do
  "$clang_format" --style=file "$f" | cmp -s - "$f" || differ+=("$f")
done
if ((${#differ[@]})); then
  printf 'format: not formatted: %s\n' "${differ[@]}" >&2
  echo "format: ${#differ[@]} file(s) differ; run tools/format.sh" >&2
  exit 1
fi
echo "format: checked $what against .clang-format: all formatted, nothing written"
