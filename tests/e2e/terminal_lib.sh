#!/usr/bin/env bash
# End-to-end helpers for the installer in a real terminal: a private tmux
# server whose panes run INSTALL.EXE from a copy of the distribution
# directory, keys through send-keys, screens through capture-pane. Source this
# file; everything it starts is stopped when the script exits.
#
# Settings: SIPPKART_DIST_DIR, the distribution directory to copy (required).
#
# The installer reports when it is ready for input (SIPPKART_READY_REPORT):
# each key sent waits for the report that it was taken (term_wait_ready).
# What a key brought is then on its way to tmux: the screen is read with
# term_wait_for, which looks until the text is there.

term_tmp=""
term_socket=""
term_ready_file=""
term_inputs=0

term_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$term_socket" ] && [ -S "$term_socket" ]; then
        echo "--- last screen:" >&2
        term_capture >&2 || true
    fi
    if [ -s "$term_tmp/stderr.txt" ]; then
        echo "--- installer stderr:" >&2
        cat "$term_tmp/stderr.txt" >&2
    fi
    exit 1
}

term_cleanup() {
    set +e
    if [ -n "$term_socket" ] && [ -S "$term_socket" ]; then
        timeout 5 tmux -S "$term_socket" kill-server 2>/dev/null
    fi
    if [ -n "$term_tmp" ]; then
        rm -rf "$term_tmp"
    fi
}

# Bounded, on the private server, without the user's configuration.
term_tmux() {
    timeout 10 tmux -S "$term_socket" "$@"
}

# Creates the temporary directory: home/ (drive C:), dist/ (the distribution
# directory's copy, outside every drive, so it shows as A:\), printer.out.
term_setup() {
    [ -n "${SIPPKART_DIST_DIR:-}" ] || { echo "SIPPKART_DIST_DIR is not set" >&2; exit 2; }
    [ -x "$SIPPKART_DIST_DIR/INSTALL.EXE" ] ||
        { echo "no $SIPPKART_DIST_DIR/INSTALL.EXE" >&2; exit 2; }
    command -v tmux >/dev/null || { echo "missing tool: tmux" >&2; exit 2; }
    term_tmp=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-term.XXXXXX")
    term_socket="$term_tmp/tmux.socket"
    term_ready_file="$term_tmp/ready.txt"
    trap term_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$term_tmp/home"
    cp -rp "$SIPPKART_DIST_DIR" "$term_tmp/dist"
    # A pane stays after its program ends, so that its last screen can be read.
    # The server stays while a test starts one pane after another.
    printf 'set -g remain-on-exit on\nset -g status off\nset -g escape-time 0\nset -s exit-empty off\n' \
        >"$term_tmp/tmux.conf"
}

# The installer's command line with its settings; extra arguments go first.
term_installer_command() {
    printf 'cd %q && env TERM=tmux-256color LANG=C.UTF-8 HOME=%q SIPPKART_DRIVES=C=%q SIPPKART_PRINTER=%q SIPPKART_READY_REPORT=%q %s ./INSTALL.EXE 2>>%q' \
        "$term_tmp/dist" "$term_tmp/home" "$term_tmp/home" "$term_tmp/printer.out" \
        "$term_ready_file" "${1:-}" "$term_tmp/stderr.txt"
}

# Starts a pane of COLUMNS x ROWS running the shell command, in place of the
# pane started before. The report file starts anew: an installer still
# ending in the old pane writes to the old one, unlinked.
term_start() {
    local columns=$1 rows=$2 command=$3
    if [ -S "$term_socket" ] && term_tmux has-session -t e2e 2>/dev/null; then
        term_tmux kill-session -t e2e
    fi
    rm -f "$term_ready_file"
    term_inputs=0
    tmux -S "$term_socket" -f "$term_tmp/tmux.conf" new-session -d -s e2e \
        -x "$columns" -y "$rows" "$command" || term_fail "tmux did not start"
}

term_capture() {
    term_tmux capture-pane -p -t e2e "$@"
}

# Sends the keys (tmux send-keys' names, or -l and a text sent as it is: a
# key for each character) and waits until the installer has taken them all.
term_keys() {
    term_send_keys "$@"
    term_wait_ready || term_fail "the installer did not take the keys $* (last report: $(term_last_report))"
}

# Sends the keys and counts them, without waiting: for what shows only
# while the installer is busy.
term_send_keys() {
    term_tmux send-keys -t e2e "$@"
    if [ "$1" = -l ]; then
        term_sent_inputs "$(printf %s "$2" | LC_ALL=C.UTF-8 wc -m)"
    else
        term_sent_inputs $#
    fi
}

# Keys sent past term_keys.
term_sent_inputs() {
    term_inputs=$((term_inputs + $1))
}

# The last report, "ready FRAME INPUTS X,Y SCREEN", empty before the first.
term_last_report() {
    # A line still being written, read in part, lacks its last fields: the
    # one before it stands until then.
    tail -n 2 "$term_ready_file" 2>/dev/null | awk 'NF >= 5 { line = $0 } END { print line }'
}

# Waits until the installer has taken every key sent and waits for more, with
# the screen $1 up when given ("menu 2" for the menu with its second line
# chosen, "install", "confirm", "manual", "contact"), up to $2 seconds
# (default 10).
term_wait_ready() {
    local screen=${1:-} seconds=${2:-10}
    local end=$((SECONDS + seconds)) word frame inputs at shown
    while :; do
        read -r word frame inputs at shown <<<"$(term_last_report)" || true
        if [ "$word" = ready ] && [ "$inputs" -ge "$term_inputs" ] &&
            { [ -z "$screen" ] || [ "$shown" = "$screen" ]; }; then
            return 0
        fi
        [ "$SECONDS" -le "$end" ] || return 1
        sleep 0.01
    done
}

# Waits up to $2 seconds (default 10) until the screen shows the text.
term_wait_for() {
    local text=$1 seconds=${2:-10}
    local end=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$end" ]; do
        if term_capture | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Row n (1-based) of the screen, with or without its colour codes (-e).
term_row() {
    term_capture "${@:2}" | sed -n "${1}p"
}

# Waits up to 10 s until the shell command $@ succeeds: for what the screen
# shows once tmux has read what the installer wrote.
term_wait_until() {
    local end=$((SECONDS + 10))
    until "$@"; do
        [ "$SECONDS" -le "$end" ] || return 1
        sleep 0.05
    done
}

# The process id of the program in the pane.
term_pane_pid() {
    term_tmux display-message -p -t e2e '#{pane_pid}'
}

# Waits up to 10 s until the pane's shell has written the installer's exit
# status to status.txt, and fails unless it is 0.
term_expect_clean_end() {
    local _
    for _ in $(seq 200); do
        [ -s "$term_tmp/status.txt" ] && break
        sleep 0.05
    done
    [ -s "$term_tmp/status.txt" ] || term_fail "the installer did not end"
    [ "$(cat "$term_tmp/status.txt")" -eq 0 ] || term_fail "exit status $(cat "$term_tmp/status.txt")"
}
