#!/bin/sh
# Measures the game against the bare SDL anchor on a virtual X screen (Xvfb), in one run so the
# ratios compare like with like:
#   memory   peak resident memory of a tour of every stop, headless and drawn in a window (the
#            software renderer and SDL's default one), against the heaviest single stop
#   idle     CPU seconds per second on the title screen and on the numbers menu (nothing moves
#            there), against the anchor redrawing the title screen at 60 frames per second
#   launch   launch to the first presented frame, the game against the anchor (median of runs)
# usage: bench/measure.sh BUILD_DIR [memory|idle|launch]...   (all three when none is named)
# BUILD_DIR is a Release build with the benchmarks (build/release). IDLE_SECONDS (default 10)
# and LAUNCH_RUNS (default 15) change the lengths; SIZE (default 1024x768) the window's size in
# pixels, for the game, the tour and the anchor alike. From 1.5 times the design grid on either
# axis the game draws the pack's twins at twice the size, so the anchor reads those.
set -u

build=$1
shift
[ $# -gt 0 ] || set -- memory idle launch
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../assets"
game="$build/orvikit"
anchor="$build/bench/orvikit_anchor"
probe="$build/bench/liborvikit_first_present.so"
idle_seconds=${IDLE_SECONDS:-10}
launch_runs=${LAUNCH_RUNS:-15}
size=${SIZE:-1024x768}
width=${size%x*}
height=${size#*x}
case "$width$height" in *[!0-9]* | "") echo "SIZE must be WxH, as 2048x1536"; exit 2 ;; esac
pictures="$assets"
[ $((width * 2)) -ge 3072 ] || [ $((height * 2)) -ge 2304 ] && pictures="$assets/2x"
tour() { "$build/bench/orvikit_tour" --size "$size" "$@"; }
work=$(mktemp -d)
xvfb=""

cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A screen that holds the window.
Xvfb -displayfd 3 -screen 0 "$((width > 1280 ? width : 1280))x$((height > 1024 ? height : 1024))x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$work/display" ]; do
    i=$((i + 1))
    [ "$i" -gt 100 ] && { echo "Xvfb did not start"; exit 1; }
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY SDL_AUDIODRIVER=dummy

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
kb() { "$@" | awk '/^peak_rss_kb/ { print $2 }'; }

# The largest peak of any single stop, and which stop it is.
heaviest() {
    best=0
    name=""
    for stop in $(tour --list); do
        peak=$(kb "$@" --only "$stop")
        [ "$peak" -gt "$best" ] && best=$peak name=$stop
    done
    echo "$best $name"
}

memory() {
    for mode in headless draw software default; do
        case $mode in
        headless) set -- tour ;;
        draw) set -- tour --draw ;;
        software) set -- env SDL_RENDER_DRIVER=software "$build/bench/orvikit_tour" --size "$size" --window ;;
        default) set -- tour --window ;;
        esac
        whole=$(kb "$@")
        set -- $(heaviest "$@") 
        echo "memory $mode: tour $((whole / 1024)) MB, heaviest single stop $(($1 / 1024)) MB ($2), ratio $(ratio "$whole" "$1")"
    done
}

# CPU seconds (user + system) a process uses per second of wall time, after a settling second.
cpu_rate() {
    pid=$1
    sleep 1
    t0=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$idle_seconds"
    t1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" 'BEGIN { printf "%.4f", (b - a) / hz / s }'
}

# A point of the design grid (y down) as window pixels.
at() { echo "$(($1 * width / 1024)) $(($2 * height / 768))"; }

idle() {
    tour --layout title >"$work/title.layout"
    SDL_RENDER_DRIVER=software "$anchor" "$work/title.layout" "$pictures" --size "$size" &
    pid=$!
    bare=$(cpu_rate "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null
    SDL_RENDER_DRIVER=software "$game" --assets "$assets" --size "$size" --events "$work/events" 2>/dev/null &
    pid=$!
    title=$(cpu_rate "$pid")
    # Play, then the numbers tile (the fourth): a menu where nothing moves once it is in.
    window=$(xdotool search --sync --onlyvisible --name '^Wrenhollow$' | head -n 1)
    xdotool mousemove --window "$window" $(at 546 512) click 1
    sleep 1.5
    xdotool mousemove --window "$window" $(at 725 523) click 1
    sleep 1.5
    grep -q '"name":"LevelScreenMath"' "$work/events" || echo "idle: the numbers menu did not open"
    still=$(cpu_rate "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "idle (software renderer): anchor $bare cpu s/s, title $title ($(ratio "$title" "$bare") x), numbers menu $still ($(ratio "$still" "$bare") x)"
}

# Seconds from launch to the first presented frame, the median of the runs.
first_frame() {
    i=0
    while [ "$i" -lt "$launch_runs" ]; do
        start=$(date +%s.%N)
        end=$(LD_PRELOAD="$probe" "$@" 2>&1 >/dev/null | awk '/^first_present/ { print $2 }')
        awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
        i=$((i + 1))
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

launch() {
    tour --layout title >"$work/title.layout"
    for driver in software default; do
        if [ "$driver" = software ]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
        bare=$(first_frame "$anchor" "$work/title.layout" "$pictures" --size "$size")
        mine=$(first_frame "$game" --assets "$assets" --size "$size")
        echo "launch ($driver renderer): anchor $bare s, game $mine s, ratio $(ratio "$mine" "$bare")"
    done
    unset SDL_RENDER_DRIVER
}

for what in "$@"; do
    case $what in
    memory | idle | launch) "$what" ;;
    *) echo "unknown measurement $what"; exit 2 ;;
    esac
done
