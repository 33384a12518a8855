#!/usr/bin/env bash
# A message that a dialog's answer brings stays in the status line: the
# pointer that the dialog held stays where it was held, and does not jump to
# where the desktop's pointer was left over an icon, whose help text would
# replace the message at once. A SAVE under a name that is a directory,
# answered by Enter with the pointer left on the SAVE icon, and the card
# printout asked for without cards, answered by J on the DRUCKER icon.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

STATUS_LINE=(0 460 498 479)

status_digest() {
    e2e_screenshot "$e2e_tmp/status.png" || e2e_fail "no screenshot"
    e2e_region_digest "$e2e_tmp/status.png" "${STATUS_LINE[@]}"
}

# The status line with the help text of the icon under the pointer.
help_text_of() {
    e2e_move "$1" "$2"
    e2e_settled_digest >/dev/null || e2e_fail "the window never held still"
    status_digest
}

# Clicks and waits until what the click opens has been drawn.
click_and_wait() {
    local before
    e2e_move "$1" "$2"
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    xdotool click 1
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed the click at $1,$2"
}

key_and_wait() {
    local before
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    e2e_key "$1"
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed $1"
}

# The message must still be there a second after it came (the time a person
# takes to read it); it must differ from the icon's help text.
expect_message_stays() {
    local what=$1 help=$2 message
    message=$(status_digest)
    [ "$message" != "$help" ] || e2e_fail "$what: the icon's help text replaced the message"
    sleep 1 # the time itself is what is tested
    [ "$(status_digest)" = "$message" ] || e2e_fail "$what: the message did not stay"
    echo "ok: $what: the message stays in the status line"
}

e2e_launch
e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"
mkdir "$e2e_tmp/home/ADRESSEN/ORDNER"

save_help=$(help_text_of 605 395)
print_help=$(help_text_of 570 290)
[ "$save_help" != "$print_help" ] || e2e_fail "the two icons' help texts look alike"

# The first SAVE names the directory through the file field and fails.
click_and_wait 605 395
click_and_wait 300 277
e2e_type ordner
key_and_wait Return # the name is taken
key_and_wait Return # the dialog ends: the save fails
expect_message_stays "SAVE by the file field" "$save_help"

# The second SAVE keeps the name: clicked, answered by Enter at once, the
# desktop's pointer still on the SAVE icon.
click_and_wait 605 395
key_and_wait Return
expect_message_stays "SAVE answered by Enter" "$save_help"

# DRUCKER without cards, answered by J with the pointer on the icon.
click_and_wait 570 290
key_and_wait j
expect_message_stays "card printout without cards" "$print_help"

[ ! -s "$e2e_tmp/printer.out" ] || e2e_fail "something was printed"
kill -0 "$e2e_program_pid" || e2e_fail "the program ended"
echo "PASS"
