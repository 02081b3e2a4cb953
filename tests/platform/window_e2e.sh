#!/bin/sh
# The game in a real window on a virtual X screen of 1280 x 720, driven by xdotool:
#   play        a click where the play button is drawn brings in the activity menu
#   escape      Escape on the title screen ends the game with status 0
#   hide        a hidden window pauses the music, written while the window stays hidden
#   no-display  without any display the game says why in one line and exits with status 1
#   events-full an events file on a full device ends the game with status 1 and says so
#   settings    the settings in the user's configuration folder hold: the play button's click
#               at the volume they give
#   data        with --data DIR the settings come from DIR, not from the configuration folder
# usage: window_e2e.sh ORVIKIT CASE
# Exits 77 (skipped) only when Xvfb or xdotool is not installed.
set -u

bin=$1
case=$2
work=$(mktemp -d)
# The game reads the settings of whoever runs it from here; the cases read only their own.
XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_HOME
xvfb=""
game=""

cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$work"/stderr "$work"/events.jsonl; do
        [ -f "$f" ] && { echo "--- $(basename "$f")"; tail -n 30 "$f"; }
    done
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
within() {
    limit=$(($1 * 10))
    shift
    i=0
    while ! "$@" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -ge "$limit" ] && return 1
        sleep 0.1
    done
}

has_event() { grep -q "$1" "$work/events.jsonl"; }
gone() { ! kill -0 "$game" 2>/dev/null; }

if [ "$case" = no-display ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line of message"
    grep -q "cannot open a window: .*display" "$work/stderr" || fail "the message does not name the missing display"
    echo "ok: $(cat "$work/stderr")"
    exit 0
fi

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: Xvfb and xdotool are needed"; exit 77; }

# Xvfb picks a free display number itself and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
within 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Under the leak checker, the X11 and D-Bus libraries that SDL loads for a window leave
# allocations of their own at exit; those are not the game's, so leaks are not checked here.
ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
export ASAN_OPTIONS

if [ "$case" = events-full ]; then
    [ -e /dev/full ] || { echo "SKIP: no /dev/full"; exit 77; }
    # The first events are written at the first frame; the game must not play on after it.
    SDL_AUDIODRIVER=dummy timeout 60 "$bin" --events /dev/full >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    grep -q "^orvikit: cannot write --events /dev/full: " "$work/stderr" || fail "no message about the events file"
    echo "ok: $(grep "cannot write" "$work/stderr")"
    exit 0
fi

# The effects at half their volume in the configuration folder, at a quarter in the data folder.
settings() { mkdir -p "$1" && printf '{"version": 1, "effectsVolume": %s}\n' "$2" >"$1/settings.json"; }
data=""
case "$case" in
settings) settings "$XDG_CONFIG_HOME/orvikit" 2 ;;
data)
    settings "$XDG_CONFIG_HOME/orvikit" 2
    settings "$work/data" 1
    data="$work/data"
    ;;
esac

SDL_AUDIODRIVER=dummy "$bin" --size 1280x720 --events "$work/events.jsonl" ${data:+--data "$data"} \
    >"$work/stdout" 2>"$work/stderr" &
game=$!
within 30 has_event '"name":"MainScreenView"' || fail "the title screen did not start"
window=$(xdotool search --onlyvisible --name '^Wrenhollow$' | head -n 1)
[ -n "$window" ] || fail "no window named Wrenhollow"

# The play button's centre, design (546, 256), stretched to the 1280 x 720 window.
click_play() { xdotool mousemove --window "$window" $((546 * 1280 / 1024)) $(((768 - 256) * 720 / 768)) click 1; }

case "$case" in
settings | data)
    folder=$([ "$case" = data ] && echo "$work/data" || echo "$XDG_CONFIG_HOME/orvikit")
    volume=$([ "$case" = data ] && echo 0.25 || echo 0.5)
    has_event "\"tag\":\"Settings\",\"text\":\"read $folder/settings.json: Sound effects on, volume" ||
        fail "the settings in $folder were not read"
    click_play
    within 20 has_event "\"name\":\"play_btn_click.mp3\",\"t\":[0-9.]*,\"volume\":$volume}" ||
        fail "the play button's click is not at the volume $volume of the settings"
    kill -TERM "$game"
    within 20 gone || fail "the game did not end when told to"
    wait "$game"
    game=""
    ;;
play)
    # The play button's centre, design (546, 256), stretched to the 1280 x 720 window: x by
    # 1280/1024, y from the top by 720/768.
    x=$((546 * 1280 / 1024))
    y=$(((768 - 256) * 720 / 768))
    xdotool mousemove --window "$window" "$x" "$y" click 1
    within 20 has_event '"kind":"scene","name":"All_LevelScreen"' || fail "the activity menu did not come in"
    has_event '"name":"play_btn_click.mp3"' || fail "no click sound of the play button"
    # Closing the window ends the run cleanly.
    kill -TERM "$game"
    within 20 gone || fail "the game did not end when told to"
    wait "$game"
    status=$?
    game=""
    [ "$status" -eq 0 ] || fail "exit status $status after closing"
    ;;
hide)
    xdotool windowunmap --sync "$window"
    within 20 has_event '"kind":"music_pause"' || fail "no pause of the music while hidden"
    kill -TERM "$game"
    within 20 gone || fail "the game did not end when told to"
    wait "$game"
    game=""
    ;;
escape)
    xdotool windowfocus --sync "$window" key Escape
    within 20 gone || fail "Escape did not end the game"
    wait "$game"
    status=$?
    game=""
    [ "$status" -eq 0 ] || fail "exit status $status, not 0"
    has_event '"kind":"end"' || fail "no end event"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
echo "ok: $case"
