#!/usr/bin/env bash
# The window's title as the desktop shows it: "SippKart" at start, and after
# a save through the SAVE dialog "SippKart – " and the file's name; the icon
# name, which task bars show for a minimised window, follows it; the icon is
# set as well (64 x 64).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# The window's title as UTF-8, as window managers read it.
title() {
    xprop -id "$e2e_window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# The icon name, which task bars show for a minimised window: as UTF-8 and
# in the old ISO 8859-1 property, one a line.
icon_names() {
    xprop -id "$e2e_window" _NET_WM_ICON_NAME WM_ICON_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

# Waits up to 5 s for the title and for the icon name, which is the title too
# ($2: its ISO 8859-1 form, where that differs).
wait_for_title() {
    local _ names="$1"$'\n'"${2:-$1}"
    for _ in $(seq 50); do
        [ "$(title)" = "$1" ] && [ "$(icon_names)" = "$names" ] && return 0
        sleep 0.1
    done
    [ "$(title)" = "$1" ] || e2e_fail "the title is \"$(title)\", expected \"$1\""
    e2e_fail "the icon names are \"$(icon_names)\", expected \"$1\" and \"${2:-$1}\""
}

e2e_launch
e2e_expect_screen main
wait_for_title "SippKart"
echo "ok: the title and the icon name at start are SippKart"
# Read whole before it is searched: grep -q ending early would break xprop's
# pipe, and pipefail would count that as a failure.
icon=$(xprop -id "$e2e_window" _NET_WM_ICON)
grep -q "Icon (64 x 64)" <<<"$icon" || e2e_fail "the window has no 64 x 64 icon"
echo "ok: the window has its 64 x 64 icon"

# SAVE: click the file field, type the name, Enter, click the disk icon.
e2e_click 605 395
e2e_click 300 277
e2e_type familie
e2e_key Return
e2e_click 215 235
wait_for_title "SippKart – FAMILIE" "SippKart - FAMILIE"
[ -f "$e2e_tmp/home/ADRESSEN/FAMILIE" ] || e2e_fail "no file FAMILIE after the save"
echo "ok: after the save the title and the icon name name the file: $(title)"

e2e_click 605 430
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
echo "PASS"
