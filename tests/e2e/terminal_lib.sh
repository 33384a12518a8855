#!/usr/bin/env bash
# End-to-end helpers for the installer in a real terminal: a private tmux
# server whose panes run INSTALL.EXE from a copy of the distribution
# directory, keys through send-keys, screens through capture-pane. Source this
# file; everything it starts is stopped when the script exits.
#
# Settings: SIPPKART_DIST_DIR, the distribution directory to copy (required).

term_tmp=""
term_socket=""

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
    printf 'cd %q && env TERM=tmux-256color LANG=C.UTF-8 HOME=%q SIPPKART_DRIVES=C=%q SIPPKART_PRINTER=%q %s ./INSTALL.EXE 2>>%q' \
        "$term_tmp/dist" "$term_tmp/home" "$term_tmp/home" "$term_tmp/printer.out" "${1:-}" \
        "$term_tmp/stderr.txt"
}

# Starts a pane of COLUMNS x ROWS running the shell command, in place of the
# pane started before.
term_start() {
    local columns=$1 rows=$2 command=$3
    if [ -S "$term_socket" ] && term_tmux has-session -t e2e 2>/dev/null; then
        term_tmux kill-session -t e2e
    fi
    tmux -S "$term_socket" -f "$term_tmp/tmux.conf" new-session -d -s e2e \
        -x "$columns" -y "$rows" "$command" || term_fail "tmux did not start"
}

term_capture() {
    term_tmux capture-pane -p -t e2e "$@"
}

term_keys() {
    term_tmux send-keys -t e2e "$@"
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

# The process id of the program in the pane.
term_pane_pid() {
    term_tmux display-message -p -t e2e '#{pane_pid}'
}
