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
    status_digest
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
e2e_expect_screen main
mkdir "$e2e_tmp/home/ADRESSEN/ORDNER"

save_help=$(help_text_of 605 395)
print_help=$(help_text_of 570 290)
[ "$save_help" != "$print_help" ] || e2e_fail "the two icons' help texts look alike"

# The first SAVE names the directory through the file field and fails.
e2e_click 605 395
e2e_click 300 277
e2e_type ordner
e2e_key Return # the name is taken
e2e_key Return # the dialog ends: the save fails
e2e_expect_screen main
expect_message_stays "SAVE by the file field" "$save_help"

# The second SAVE keeps the name: clicked, answered by Enter at once, the
# desktop's pointer still on the SAVE icon.
e2e_click 605 395
e2e_key Return
e2e_expect_screen main
expect_message_stays "SAVE answered by Enter" "$save_help"

# DRUCKER without cards, answered by J with the pointer on the icon.
e2e_click 570 290
e2e_expect_screen confirm
e2e_key j
e2e_expect_screen main
expect_message_stays "card printout without cards" "$print_help"

[ ! -s "$e2e_tmp/printer.out" ] || e2e_fail "something was printed"
kill -0 "$e2e_program_pid" || e2e_fail "the program ended"
echo "PASS"
