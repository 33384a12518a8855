#!/usr/bin/env bash
# The installer sleeps while it waits for a key, in the menu, in the manual
# viewer and in the target field: it waits in poll(2) without a time limit
# (seen in /proc/PID/syscall), and from that sleep it still answers a key, a
# resize of the terminal and a lone Esc. Once it sleeps without a time limit,
# how long it has slept makes no difference: each step acts as soon as the
# installer sleeps.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

term_setup
esc=$'\e'
menu="PROGRAMM  INSTALLIEREN"

term_start 80 25 "$(term_installer_command); echo \$? >$term_tmp/status.txt; exec sleep 60"
term_wait_for "$menu" || term_fail "the menu did not appear"
installer=$(pgrep -P "$(term_pane_pid)" -x INSTALL.EXE) || term_fail "no installer process"

# Whether the installer sits in poll without a timeout (x86-64: poll with -1)
# or ppoll without a time (x86-64, arm64). Elsewhere, or where the system
# does not show another process's system call, this cannot be known, and each
# step waits a second instead.
architecture=$(uname -m)
if ! cat "/proc/$installer/syscall" >/dev/null 2>&1; then
    architecture="unknown"
fi
sleeps_without_limit() {
    local call
    read -r -a call <"/proc/$installer/syscall" || return 1
    case "$architecture:${call[0]}" in
    x86_64:7) [ "${call[3]}" = 0xffffffff ] || [ "${call[3]}" = 0xffffffffffffffff ] ;;
    x86_64:271 | aarch64:73) [ "${call[3]}" = 0x0 ] ;;
    *) return 1 ;;
    esac
}
wait_until_asleep() {
    case $architecture in
    x86_64 | aarch64) ;;
    *)
        sleep 1
        return 0
        ;;
    esac
    for _ in $(seq 200); do
        sleeps_without_limit && return 0
        sleep 0.05
    done
    term_fail "$1: the installer does not sleep until something comes"
}
# Waits until row $1 shows the highlight (blinking) of a menu line.
wait_for_highlight() {
    for _ in $(seq 200); do
        term_row "$1" -e | grep -qF "${esc}[5m" && return 0
        sleep 0.05
    done
    return 1
}
resize_to() {
    term_tmux resize-window -t e2e -x "$1" -y "$2"
}

# The menu: a key, and a resize that centres the screen anew (2 rows lower at
# 30 rows), each after the installer fell asleep.
wait_until_asleep "the menu"
term_keys Down
wait_for_highlight 11 || term_fail "Down after a sleep did not move the highlight"
wait_until_asleep "the menu after a key"
resize_to 100 30
wait_for_highlight 13 || term_fail "a resize after a sleep did not centre the menu anew"
wait_until_asleep "the menu after a resize"
resize_to 80 25
wait_for_highlight 11 || term_fail "the menu is not back at 80 x 25"
echo "ok: the menu sleeps, and answers a key and resizes"

# The manual viewer: a scroll, and a lone Esc back to the menu.
wait_until_asleep "the menu at 80 x 25"
term_keys Enter
term_wait_for "[PFEIL OBEN] & [PFEIL UNTEN] = SCROLLEN" || term_fail "the manual viewer did not open"
first_row=$(term_row 2)
wait_until_asleep "the manual viewer"
term_keys Down
for _ in $(seq 100); do
    [ "$(term_row 2)" != "$first_row" ] && break
    sleep 0.05
done
[ "$(term_row 2)" != "$first_row" ] || term_fail "Down after a sleep did not scroll the manual"
wait_until_asleep "the manual viewer after a scroll"
term_keys Escape
term_wait_for "$menu" || term_fail "a lone Esc after a sleep did not close the manual viewer"
echo "ok: the manual viewer sleeps, and answers a key and a lone Esc"

# The target field: a typed character, and a lone Esc back to the menu.
wait_until_asleep "the menu after the manual"
term_keys Enter
term_wait_for "PFAD EINGEBEN oder [ESC]" || term_fail "the target field did not appear"
wait_until_asleep "the target field"
term_keys End Z
term_wait_for 'C:\ADRESSEN\Z' || term_fail "a character typed after a sleep did not arrive"
wait_until_asleep "the target field after a key"
term_keys Escape
term_wait_for "$menu" || term_fail "a lone Esc after a sleep did not leave the target field"
echo "ok: the target field sleeps, and answers a key and a lone Esc"

wait_until_asleep "the menu after the target field"
term_send_keys Down Down Down Down Enter # the installer ends: no report follows
term_expect_clean_end
echo "PASS"
