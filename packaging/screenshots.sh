#!/bin/sh
# Takes the AppStream screenshots of packaging/metainfo.xml.in with the headless game's `shot`:
#   packaging/screenshots.sh [ORVIKIT [FOLDER]]
# ORVIKIT defaults to build/release/orvikit, FOLDER to packaging/screenshots. The seed is fixed,
# so the same game gives the same pictures.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/release/orvikit}
out=${2:-$here/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# shoot NAME COMMANDS: from the title screen, the commands, then a shot into NAME.png. The
# game's log and errors stay on standard error.
shoot() {
    printf 'wait 1\n%s\nshot %s\n' "$2" "$out/$1.png" | "$game" --headless --seed 7 >/dev/null
}

to_activities='tap 546 256
wait 1.5'
shoot title ''
shoot activities "$to_activities"
shoot counting "$to_activities
tap 725 245
wait 1.5
tap 730 520
wait 2.5"
shoot spelling "$to_activities
tap 311 241
wait 1.5
tap 519 547
wait 2.5"
shoot memory "$to_activities
tap 304 554
wait 1.5
tap 501 533
wait 2.5
tap 346 504
wait 0.6"
