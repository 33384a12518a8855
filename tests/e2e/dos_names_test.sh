#!/usr/bin/env bash
# A name DOS never allows, as a person types it: SAVE under q:x shows the same
# message as a LOAD from a missing directory ("path not found"), not the one
# of a missing file, and leaves nothing on the disk; a good name still saves.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# SAVE under the name: the file field emptied and typed, then the disk icon.
save_as() {
    e2e_click 605 395
    e2e_click 300 277
    e2e_key ctrl+l
    e2e_type "$1"
    e2e_key Return
    e2e_click 215 235
    e2e_expect_screen main
}

load() {
    e2e_click 570 395
    e2e_type "$1"
    e2e_key Return
    e2e_expect_screen main
}

# A digest of the status line, the pointer moved off it and off the icons.
status_digest() {
    e2e_move 300 400
    e2e_screenshot "$e2e_tmp/status.png"
    e2e_region_digest "$e2e_tmp/status.png" 0 460 498 479
}

e2e_launch
e2e_expect_screen main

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
[ -e "$e2e_tmp/home/ADRESSEN/GUT" ] || e2e_fail "SAVE under gut made no file GUT"
echo "ok: a good name still saves"

e2e_click 605 430 # END: everything is saved, so no question
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"
echo "PASS"
