#!/usr/bin/env bash
# Builds the Debian package from the release preset and checks it: lintian (no errors or warnings),
# desktop-file-validate (not even a hint) and appstreamcli validate, the files a desktop expects, no
# path of this checkout inside the program, and the unpacked game alone in a temporary folder: it
# reaches the activity menu and draws it exactly as the build tree's game does with the checkout's
# pack, at the design size and at twice it (from the pictures' twins), and without its pack it says
# so and exits with status 1.
#   tests/package/check.sh            (JOBS=N to limit the build's parallel jobs)
# The tools come from tools/setup.sh. appstreamcli runs with --no-net: the screenshots' web
# address is not reachable from a build machine.
set -euo pipefail

cd "$(dirname "$0")/../.."
checkout=$(pwd)

for tool in cmake cpack lintian desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "package check: $tool is missing; run tools/setup.sh" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package check: FAIL: $*" >&2
  exit 1
}

cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-$(nproc)}"
rm -rf build/release/packages
(cd build/release && cpack -G DEB >/dev/null)
shopt -s nullglob
debs=(build/release/packages/*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
echo "package check: $deb"

# lintian's warnings fail the check too, as do desktop-file-validate's hints: an override in
# packaging/lintian-overrides gives its reason.
lintian --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

root=$work/unpacked
dpkg-deb -x "$deb" "$root"
id=com.pebblyn.Orvikit
game=usr/games/orvikit
for f in "$game" usr/share/orvikit/Main_ms_bg.png usr/share/orvikit/2x/Main_ms_bg.png \
         "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" usr/share/man/man6/orvikit.6.gz \
         usr/share/doc/orvikit/copyright usr/share/doc/orvikit/changelog.gz; do
  [[ -e "$root/$f" ]] || fail "the package has no $f"
done
for n in 16 24 32 48 64 128 256; do
  [[ -e "$root/usr/share/icons/hicolor/${n}x$n/apps/$id.png" ]] || fail "the package has no ${n}x$n icon"
done
said=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $said"
[[ -z "$said" ]] || fail "desktop-file-validate: $said"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# Every option of the README's table is in the manual page.
man=$(zcat "$root/usr/share/man/man6/orvikit.6.gz")
options=$(grep -o '^| `--[a-z]*' README.md | cut -c4-)
[[ -n "$options" ]] || fail "no option table in README.md"
for o in $options; do
  grep -qF -- "\\fB${o//-/\\-}\\fR" <<<"$man" || fail "the manual page lacks $o"
done

version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/orvikit/changelog.gz" | head -n 1 | grep -qF "orvikit ($version)" ||
  fail "the changelog's latest entry is not version $version"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/com.pebblyn.Orvikit.metainfo.xml" ||
  fail "the AppStream record has no release $version"

if grep -qF "$checkout" "$root/$game"; then fail "the program holds the path of this checkout"; fi

# The unpacked game, moved away from where it was unpacked, with only its own files.
script="wait 1
tap 546 256
wait 1.5
dump
events
shot $work/menu.png"
moved=$work/moved
cp -a "$root" "$moved"
rm -rf "$root"
for size in 1024x768 2048x1536; do
  printf '%s\n' "${script//menu.png/reference.png}" |
    build/release/orvikit --headless --size $size --assets "$checkout/assets" >"$work/reference.out" \
      2>"$work/reference.err" || fail "the build tree's game: $(cat "$work/reference.err")"
  (cd "$work" && printf '%s\n' "$script" | "$moved/$game" --headless --size $size >"$work/run.out" 2>"$work/run.err") ||
    fail "the unpacked game at $size: $(cat "$work/run.err")"
  grep -q '"scene":"All_LevelScreen"' "$work/run.out" || fail "the unpacked game did not reach the activity menu"
  if grep -q '"kind":"asset_error"' "$work/run.out" || grep -q '^assets:' "$work/run.err"; then
    fail "the unpacked game misses pictures at $size: $(cat "$work/run.err")"
  fi
  cmp -s "$work/menu.png" "$work/reference.png" || fail "the unpacked game draws the activity menu differently at $size"
done

rm -rf "$moved/usr/share/orvikit"
status=0
(cd "$work" && "$moved/$game" --headless </dev/null >"$work/nopack.out" 2>"$work/nopack.err") || status=$?
((status == 1)) || fail "without its pack the game exits with $status, not 1"
[[ $(wc -l <"$work/nopack.err") == 1 ]] && grep -q '^orvikit: no asset pack found' "$work/nopack.err" ||
  fail "without its pack the game says: $(cat "$work/nopack.err")"

echo "package check: passed; $(stat -c %s "$deb") bytes; $(dpkg-deb -f "$deb" Depends)"
