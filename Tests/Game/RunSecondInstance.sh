#!/usr/bin/env bash
# One game per save folder: a second start on the folder of a running game stops before its window with the
# sentence, and once the first game is killed the folder is free again for the next start.
#   RunSecondInstance.sh <xvfb-run> <game> <save folder>
set -u
xvfb_run=$1
game=$2
saves=$3
sentence="Tavro Saga is already running with this save folder."
lock="$saves/tavro-saga.lock"
rm -rf "$saves"
mkdir -p "$saves"

# A failing run ends the game it started (the virtual X server's wrapper's child), so nothing outlives it.
fail() {
    echo "$1" >&2
    [[ -n ${wrapper:-} ]] && pkill -9 -P "$wrapper" 2>/dev/null
    exit 1
}

# The process that holds the lock file's lock, from the system's table of locks (nothing when none does).
lock_holder() {
    [[ -e $lock ]] || return 0
    local inode
    inode=$(stat -c %i "$lock")
    awk -v inode="$inode" '$2 == "FLOCK" { split($6, id, ":"); if (id[3] == inode) print $5 }' /proc/locks
}

# Without a display, so that a start the lock does not stop ends at once with the no-display sentence.
start_without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" "TavroSaveDirectory=$saves" 2>&1 >/dev/null
}

"$xvfb_run" -a -s "-screen 0 1280x720x24" "$game" NoStudioIntro "TavroSaveDirectory=$saves" \
    TavroCloseAfterFrames=100000 >/dev/null 2>&1 &
wrapper=$!
for _ in $(seq 1 600); do
    holder=$(lock_holder)
    [[ -n $holder ]] && break
    kill -0 "$wrapper" 2>/dev/null || fail "the first game ended before it locked its save folder"
    sleep 0.1
done
[[ -n $holder ]] || fail "the first game never locked its save folder"

output=$(start_without_display)
status=$?
[[ $status -ne 0 ]] || fail "the second game exited with 0"
[[ $output == *"$sentence"* ]] || fail "the second game did not say the save folder is in use: $output"

kill -9 "$holder"
wait "$wrapper" 2>/dev/null
wrapper=
[[ -z $(lock_holder) ]] || fail "the killed game's lock is still held"
output=$(start_without_display)
[[ $output != *"$sentence"* ]] || fail "the killed game left its save folder locked: $output"
[[ $output == *"No display was found"* ]] || fail "the next start did not reach its window: $output"
echo "The second game stopped with its sentence; after the first was killed the next start went on."
