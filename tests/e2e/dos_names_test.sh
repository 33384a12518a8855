#!/usr/bin/env bash
# A name DOS never allows, as a person types it: SAVE under q:x shows the same
# message as a LOAD from a missing directory ("path not found"), not the one
# of a missing file, and leaves nothing on the disk; a good name still saves.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Clicks and waits until what the click opens has been drawn.
click_and_wait() {
    local before
    e2e_move "$1" "$2"
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    xdotool click 1
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed the click at $1,$2"
}

# Types the text and Enter, and waits until what Enter brings has been drawn.
type_and_enter() {
    local before
    e2e_type "$1"
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    e2e_key Return
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed Enter after \"$1\""
}

# SAVE under the name: the file field emptied and typed, then the disk icon.
save_as() {
    click_and_wait 605 395
    click_and_wait 300 277
    e2e_key ctrl+l
    type_and_enter "$1"
    click_and_wait 215 235
}

load() {
    click_and_wait 570 395
    type_and_enter "$1"
}

# A digest of the status line, the pointer moved off it and off the icons.
status_digest() {
    e2e_move 300 400
    e2e_settled_digest >/dev/null || e2e_fail "the window never held still"
    e2e_screenshot "$e2e_tmp/status.png"
    e2e_region_digest "$e2e_tmp/status.png" 0 460 498 479
}

e2e_launch
e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"

save_as "q:x"
refused=$(status_digest)
load 'nirgends\x'
path_missing=$(status_digest)
load "fehlt"
file_missing=$(status_digest)

[ "$refused" = "$path_missing" ] ||
    e2e_fail "SAVE under q:x does not show the message of a path not found"
[ "$refused" != "$file_missing" ] || e2e_fail "the two messages cannot be told apart"
echo "ok: SAVE under q:x shows the message of a path not found"
stray=$(find "$e2e_tmp/home" -name '*:*')
[ -z "$stray" ] || e2e_fail "the refused name reached the disk: $stray"
echo "ok: nothing named q:x on the disk"

save_as "gut"
saved="$e2e_tmp/home/ADRESSEN/GUT"
end=$((SECONDS + $(e2e_stretched_seconds 10)))
while [ ! -e "$saved" ] && [ "$SECONDS" -le "$end" ]; do
    sleep 0.1
done
[ -e "$saved" ] || e2e_fail "SAVE under gut made no file GUT"
echo "ok: a good name still saves"

e2e_click 605 430 # END: everything is saved, so no question
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"
echo "PASS"
