#!/usr/bin/env bash
# End-to-end helpers: a private X server (Xvfb), the main program started from
# a copy of the distribution directory inside a temporary home, pointer and
# keyboard through xdotool, screenshots and pixel colours through ImageMagick.
# Source this file; everything it starts is stopped when the script exits.
#
# Settings: SIPPKART_DIST_DIR, the distribution directory to copy (required);
# E2E_SCALE, the window scale (default 1; coordinates and screenshots stay in
# 640 x 480 screen pixels); E2E_SCREEN, the Xvfb screen (default 1024x768x24);
# E2E_SCREENSHOT_DIR, where tests leave pictures worth keeping (optional);
# E2E_TIME_FACTOR, how many times longer every pause and time limit of the
# tests lasts (default 1; the sanitizer build's program is slower).
#
# Each step waits for the program's report that it has taken the step's input
# and is ready for more (e2e_wait_ready); screenshots are taken only where
# pixels are compared.

e2e_tmp=""

# Every xdotool call is bounded, so a lost window or focus can never hang a test.
xdotool() {
    timeout 10 xdotool "$@"
}
e2e_time_factor=${E2E_TIME_FACTOR:-1}

# Every pause is stretched by the time factor, so that a slower build of the
# program gets the same chance to follow the keys and clicks.
sleep() {
    command sleep "$(awk -v s="$1" -v f="$e2e_time_factor" 'BEGIN { print s * f }')"
}

# A time limit of $1 whole seconds stretched by the time factor, rounded up
# to whole seconds (the factor may have a fraction).
e2e_stretched_seconds() {
    awk -v s="$1" -v f="$e2e_time_factor" 'BEGIN { t = s * f; r = int(t); print (r < t ? r + 1 : r) }'
}
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_program_pid=""
e2e_window=""
# shellcheck disable=SC2034 # set for the tests that source this file
e2e_exit_code=""
e2e_scale=${E2E_SCALE:-1}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$e2e_tmp" ] && [ -d "$e2e_tmp" ]; then
        e2e_screenshot "$e2e_tmp/failure.png" 2>/dev/null &&
            echo "last picture: $e2e_tmp/failure.png (kept)" >&2 && e2e_keep_tmp=1
        for log in stdout stderr; do
            if [ -s "$e2e_tmp/$log.txt" ]; then
                echo "--- program $log:" >&2
                cat "$e2e_tmp/$log.txt" >&2
            fi
        done
    fi
    exit 1
}

e2e_cleanup() {
    set +e # a failed kill or wait must not stop the cleaning up
    if [ -n "$e2e_program_pid" ] && kill -0 "$e2e_program_pid" 2>/dev/null; then
        kill -KILL "$e2e_program_pid" 2>/dev/null
        wait "$e2e_program_pid" 2>/dev/null
    fi
    if [ -n "$e2e_wm_pid" ] && kill -0 "$e2e_wm_pid" 2>/dev/null; then
        kill -TERM "$e2e_wm_pid" 2>/dev/null
        wait "$e2e_wm_pid" 2>/dev/null
    fi
    if [ -n "$e2e_xvfb_pid" ] && kill -0 "$e2e_xvfb_pid" 2>/dev/null; then
        kill -TERM "$e2e_xvfb_pid" 2>/dev/null
        wait "$e2e_xvfb_pid" 2>/dev/null
    fi
    if [ -n "$e2e_tmp" ] && [ -z "${e2e_keep_tmp:-}" ]; then
        rm -rf "$e2e_tmp"
    fi
}

# Creates the temporary directory: home/ (drive C:), home/ADRESSEN/ (the
# program's copy), printer.out, stdout.txt, stderr.txt.
e2e_setup() {
    [ -n "${SIPPKART_DIST_DIR:-}" ] || { echo "SIPPKART_DIST_DIR is not set" >&2; exit 2; }
    [ -x "$SIPPKART_DIST_DIR/SIPPKART.EXE" ] ||
        { echo "no $SIPPKART_DIST_DIR/SIPPKART.EXE" >&2; exit 2; }
    for tool in Xvfb xdotool xdpyinfo import convert; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$e2e_tmp/home/ADRESSEN"
    cp -r "$SIPPKART_DIST_DIR"/. "$e2e_tmp/home/ADRESSEN/"
}

# Starts Xvfb on a free display (it picks one and tells it through -displayfd)
# and waits until it answers. Sets DISPLAY.
e2e_start_xvfb() {
    local display_file="$e2e_tmp/display"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
        3>"$display_file" >"$e2e_tmp/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        if [ -s "$display_file" ]; then
            DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
            export DISPLAY
            if xdpyinfo >/dev/null 2>&1; then
                return 0
            fi
        fi
        kill -0 "$e2e_xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$e2e_tmp/xvfb.log" >&2
    e2e_fail "Xvfb did not start"
}

# Starts a window manager (jwm, without panel or menus unless $1 gives jwm
# configuration, e.g. a <Tray>), for what only a window manager does: full
# screen, borders, the window's title and icon as a desktop shows them. Waits
# until it has taken over the screen.
e2e_start_window_manager() {
    command -v jwm >/dev/null || { echo "missing tool: jwm" >&2; exit 2; }
    printf '<?xml version="1.0"?>\n<JWM>%s</JWM>\n' "${1:-}" >"$e2e_tmp/jwmrc"
    jwm -f "$e2e_tmp/jwmrc" >"$e2e_tmp/wm.log" 2>&1 &
    e2e_wm_pid=$!
    local _
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            return 0
        fi
        kill -0 "$e2e_wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$e2e_tmp/wm.log" >&2
    e2e_fail "the window manager did not start"
}

# Stops the window manager and the X server (the program has ended), so that
# the next e2e_start_xvfb may start a screen of another size.
e2e_stop_desktop() {
    local pid
    for pid in "$e2e_wm_pid" "$e2e_xvfb_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null || true
        fi
    done
    e2e_wm_pid=""
    e2e_xvfb_pid=""
}

# Starts the program from its copy with the given arguments, the scale 1 and
# drive C: in the temporary home; the rest of the environment passes through.
# Extra environment for the program: E2E_ENV, an array of NAME=value. The
# program reports when it is ready for input to a fresh e2e_ready_file.
E2E_ENV=()
e2e_start_program() {
    local program_dir="$e2e_tmp/home/ADRESSEN"
    e2e_new_ready_file
    (
        cd "$program_dir" &&
            exec env HOME="$e2e_tmp/home" SIPPKART_DRIVES="C=$e2e_tmp/home" \
                SIPPKART_PRINTER="$e2e_tmp/printer.out" SIPPKART_SCALE="$e2e_scale" \
                SIPPKART_READY_REPORT="$e2e_ready_file" "${E2E_ENV[@]}" ./SIPPKART.EXE "$@"
    ) >"$e2e_tmp/stdout.txt" 2>"$e2e_tmp/stderr.txt" &
    e2e_program_pid=$!
}

# The program's reports (SIPPKART_READY_REPORT): a line each time it waits
# for input with its picture shown, "ready FRAME INPUTS X,Y SCREEN": the
# pictures shown, the inputs taken (keys, typed characters, button presses
# and releases, wheel notches), where the pointer was last reported, and what
# is up ("main", "dialog", "list", "calendar", "confirm"). e2e_inputs counts
# the inputs sent since the program started: a step is over once a report
# counts them all, since the program has then taken the last of them, drawn
# what it brought and shown it. Input sent past the helpers below is added
# with e2e_sent_inputs.
e2e_ready_file=""
e2e_inputs=0
e2e_ready_files=0

# An empty report file for a program about to start; the inputs count anew.
e2e_new_ready_file() {
    e2e_ready_files=$((e2e_ready_files + 1))
    e2e_ready_file="$e2e_tmp/ready.$e2e_ready_files.txt"
    : >"$e2e_ready_file"
    e2e_inputs=0
}

e2e_sent_inputs() {
    e2e_inputs=$((e2e_inputs + $1))
}

# The last report: "ready FRAME INPUTS X,Y SCREEN", empty before the first.
e2e_last_report() {
    # A line still being written, read in part, lacks its last fields: the
    # one before it stands until then.
    tail -n 2 "$e2e_ready_file" 2>/dev/null | awk 'NF >= 5 { line = $0 } END { print line }'
}

# Waits until the program has taken every input sent and is ready for more,
# with the screen $1 up when given, and the pointer reported at $2 ("X,Y")
# when given (up to $3 seconds, default 10, stretched by the time factor).
# Returns 2 once the program has ended, 1 on timeout.
e2e_wait_ready() {
    local screen=${1:-} pointer=${2:-} seconds
    seconds=$(e2e_stretched_seconds "${3:-10}")
    local end=$((SECONDS + seconds)) word frame inputs at shown
    while :; do
        read -r word frame inputs at shown <<<"$(e2e_last_report)" || true
        if [ "$word" = ready ] && [ "$inputs" -ge "$e2e_inputs" ] &&
            { [ -z "$screen" ] || [ "$shown" = "$screen" ]; } &&
            { [ -z "$pointer" ] || [ "$at" = "$pointer" ]; }; then
            return 0
        fi
        kill -0 "$e2e_program_pid" 2>/dev/null || return 2
        [ "$SECONDS" -le "$end" ] || return 1
        command sleep 0.01
    done
}

# e2e_wait_ready that fails the test on timeout, saying what was awaited
# ($1), for a program still running.
e2e_expect_ready() {
    local what=$1 status=0
    shift
    e2e_wait_ready "$@" || status=$?
    [ "$status" -ne 1 ] ||
        e2e_fail "$what: no report of $e2e_inputs inputs taken${1:+ on the $1 screen}${2:+ with the pointer at $2} (last: $(e2e_last_report))"
}

# Fails unless the program, ready after the inputs sent, shows the screen $1.
e2e_expect_screen() {
    e2e_expect_ready "the $1 screen" "$1"
}

# The number of the last picture the program reported shown (0 before any).
e2e_frame() {
    local word frame rest
    read -r word frame rest <<<"$(e2e_last_report)" || true
    [ "$word" = ready ] && echo "$frame" || echo 0
}

# Waits until the program is ready with a picture after frame $1 shown: it
# has drawn what a change of the window (not an input) brought.
e2e_wait_for_frame_after() {
    local before=$1 seconds
    seconds=$(e2e_stretched_seconds "${2:-10}")
    local end=$((SECONDS + seconds))
    while [ "$(e2e_frame)" -le "$before" ]; do
        kill -0 "$e2e_program_pid" 2>/dev/null || return 2
        [ "$SECONDS" -le "$end" ] || return 1
        command sleep 0.01
    done
}

# Finds the program's window of 640 x 480 times the scale, or of the size
# given as WIDTHxHEIGHT (waits up to 10 s). Sets e2e_window.
e2e_find_window() {
    local _ window size=${1:-"$((640 * e2e_scale))x$((480 * e2e_scale))"}
    for _ in $(seq 100); do
        for window in $(xdotool search --onlyvisible --pid "$e2e_program_pid" 2>/dev/null); do
            if xdotool getwindowgeometry "$window" 2>/dev/null | grep -q "Geometry: $size"; then
                e2e_window=$window
                return 0
            fi
        done
        kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended before its window showed"
        sleep 0.1
    done
    e2e_fail "no $size window of the program"
}

# Starts X and the program and waits for its window.
e2e_launch() {
    e2e_setup
    e2e_start_xvfb
    e2e_start_program "$@"
    e2e_find_window
}

# A screenshot of the window in screen pixels (a scaled window sampled down).
e2e_screenshot() {
    if [ "$e2e_scale" -eq 1 ]; then
        timeout 10 import -window "$e2e_window" "png:$1"
    else
        timeout 10 import -window "$e2e_window" png:- | convert - -sample 640x480 "png:$1"
    fi
}

# A screenshot of the window as it is, in window pixels.
e2e_window_screenshot() {
    timeout 10 import -window "$e2e_window" "png:$1"
}

# Keeps a screenshot as NAME in E2E_SCREENSHOT_DIR, when that is set (the
# README's picture of the main screen comes from there).
e2e_keep_screenshot() {
    if [ -n "${E2E_SCREENSHOT_DIR:-}" ]; then
        mkdir -p "$E2E_SCREENSHOT_DIR"
        cp "$1" "$E2E_SCREENSHOT_DIR/$2"
    fi
}

# The window's size and position as "WIDTHxHEIGHT+X+Y".
e2e_window_geometry() {
    xdotool getwindowgeometry "$e2e_window" |
        awk '/Position:/ { split($2, p, ","); x = p[1]; y = p[2] }
             /Geometry:/ { size = $2 }
             END { print size "+" x "+" y }'
}

# The colour of a pixel of a screenshot as "r,g,b" (8-bit).
e2e_pixel() {
    local file=$1 x=$2 y=$3
    convert "$file" -format \
        "%[fx:round(255*p{$x,$y}.r)],%[fx:round(255*p{$x,$y}.g)],%[fx:round(255*p{$x,$y}.b)]" \
        info:
}

# How many pixels of the rectangle x1,y1,x2,y2 (inclusive) have the colour "r,g,b".
e2e_count_colour() {
    local file=$1 x1=$2 y1=$3 x2=$4 y2=$5 colour=$6
    local width=$((x2 - x1 + 1)) height=$((y2 - y1 + 1))
    convert "$file" -crop "${width}x${height}+${x1}+${y1}" +repage -depth 8 rgb:- |
        od -An -v -tu1 -w3 |
        awk -v want="$colour" '{ if ($1 "," $2 "," $3 == want) n++ } END { print n + 0 }'
}

# A digest of the pixels of a rectangle, to compare two pictures of it.
e2e_region_digest() {
    local file=$1 x1=$2 y1=$3 x2=$4 y2=$5
    convert "$file" -crop "$((x2 - x1 + 1))x$((y2 - y1 + 1))+${x1}+${y1}" +repage -depth 8 rgb:- |
        md5sum | cut -d' ' -f1
}

# Fails unless the pixel has the colour "r,g,b" (each channel within 2).
e2e_expect_pixel() {
    local file=$1 x=$2 y=$3 want=$4 what=$5
    local got
    got=$(e2e_pixel "$file" "$x" "$y")
    if ! e2e_colours_close "$got" "$want"; then
        e2e_fail "$what: pixel ($x,$y) is $got, expected $want"
    fi
    echo "ok: $what ($x,$y) = $got"
}

e2e_colours_close() {
    local -a a b
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    local i
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        [ "${d#-}" -le 2 ] || return 1
    done
}

# Polls screenshots until the pixel has the colour (up to $4 seconds, default
# 10, stretched by the time factor).
e2e_wait_for_pixel() {
    local x=$1 y=$2 want=$3 seconds
    seconds=$(e2e_stretched_seconds "${4:-10}")
    local shot="$e2e_tmp/poll.png" end=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$end" ]; do
        if e2e_screenshot "$shot" 2>/dev/null &&
            e2e_colours_close "$(e2e_pixel "$shot" "$x" "$y")" "$want"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# A digest of the whole window's pixels, to tell one picture from another.
e2e_screen_digest() {
    e2e_screenshot "$e2e_tmp/digest.png" && convert "$e2e_tmp/digest.png" -depth 8 rgb:- | md5sum
}

# The digest of the window once it holds still for two pictures in a row
# (up to $1 seconds, default 10, stretched by the time factor).
e2e_settled_digest() {
    local seconds
    seconds=$(e2e_stretched_seconds "${1:-10}")
    local end=$((SECONDS + seconds)) digest last=""
    while [ "$SECONDS" -le "$end" ]; do
        digest=$(e2e_screen_digest 2>/dev/null) || digest=""
        if [ -n "$digest" ] && [ "$digest" = "$last" ]; then
            echo "$digest"
            return 0
        fi
        last=$digest
        sleep 0.1
    done
    return 1
}

# Waits until the window's pixels differ from the digest $1 and then hold
# still for two pictures in a row: what a key or click drew is there whole
# (up to $2 seconds, default 10, stretched by the time factor).
e2e_wait_for_settled_change() {
    local before=$1 seconds
    seconds=$(e2e_stretched_seconds "${2:-10}")
    local end=$((SECONDS + seconds)) digest last=""
    while [ "$SECONDS" -le "$end" ]; do
        digest=$(e2e_screen_digest 2>/dev/null) || digest=""
        if [ -n "$digest" ] && [ "$digest" != "$before" ] && [ "$digest" = "$last" ]; then
            return 0
        fi
        last=$digest
        sleep 0.05
    done
    return 1
}

# The size of the printer file in bytes (0 while there is none).
e2e_printout_size() {
    stat -c %s "$e2e_tmp/printer.out" 2>/dev/null || echo 0
}

# Waits until the printer file has grown beyond $1 bytes and then stays one
# size for a moment, so that a printout is whole before the next step
# (up to $2 seconds, default 10, stretched by the time factor).
e2e_wait_for_printout() {
    local before=$1 seconds
    seconds=$(e2e_stretched_seconds "${2:-10}")
    local end=$((SECONDS + seconds)) size last=-1
    while [ "$SECONDS" -le "$end" ]; do
        size=$(e2e_printout_size)
        if [ "$size" -gt "$before" ] && [ "$size" -eq "$last" ]; then
            return 0
        fi
        last=$size
        sleep 0.2
    done
    return 1
}

# Pointer and keyboard, in window coordinates. Each waits until the program
# has taken what it sent and is ready again (a program that ended is left to
# the next step to tell).
e2e_move() {
    e2e_move_in_window "$(($1 * e2e_scale))" "$(($2 * e2e_scale))"
}

# A move to the window pixel $1,$2, also of a window of any size. A pointer
# that moved is waited for until the program reports it elsewhere than
# before (where the move ends up, which a range may hold) and is ready.
e2e_move_in_window() {
    local before after word frame inputs at now rest
    read -r word frame inputs at rest <<<"$(e2e_last_report)" || true
    before=$(xdotool getmouselocation)
    xdotool mousemove --window "$e2e_window" "$1" "$2"
    after=$(xdotool getmouselocation)
    # A pointer that did not move sends the program nothing to wait for.
    [ "$after" != "$before" ] || return 0
    local end=$((SECONDS + $(e2e_stretched_seconds 10)))
    while read -r word frame inputs now rest <<<"$(e2e_last_report)" && [ "$now" = "$at" ]; do
        kill -0 "$e2e_program_pid" 2>/dev/null || return 0
        [ "$SECONDS" -le "$end" ] || e2e_fail "the move to the window's $1,$2 was not taken"
        command sleep 0.01
    done
    e2e_expect_ready "the move to the window's $1,$2"
}

# A click of button $3 (default 1, the left; 4 and 5 turn the wheel) at $1,$2.
e2e_click() {
    e2e_move "$1" "$2"
    e2e_click_here "${3:-1}"
}

# A click of button $1 (default 1) where the pointer is.
e2e_click_here() {
    local button=${1:-1}
    xdotool click "$button"
    # A button is pressed and released; a wheel notch is one input.
    e2e_sent_inputs "$([ "$button" -le 3 ] && echo 2 || echo 1)"
    e2e_expect_ready "the click of button $button"
}

e2e_focus() {
    timeout 3 xdotool windowfocus --sync "$e2e_window" 2>/dev/null ||
        xdotool windowfocus "$e2e_window"
}

# Types the text: an input for each character.
e2e_type() {
    e2e_focus
    xdotool type --delay 40 "$1"
    e2e_sent_inputs "$(printf %s "$1" | LC_ALL=C.UTF-8 wc -m)"
    e2e_expect_ready "typing \"$1\""
}

# Presses the keys, each a key the program takes (not the full screen switch).
e2e_key() {
    e2e_focus
    xdotool key --delay 40 "$@"
    e2e_sent_inputs $#
    e2e_expect_ready "the keys $*"
}

# Waits up to $1 seconds for the program to end; sets e2e_exit_code. Fails on timeout.
# shellcheck disable=SC2034 # e2e_exit_code is read by the tests
e2e_wait_for_exit() {
    local seconds
    seconds=$(e2e_stretched_seconds "$1")
    local end=$((SECONDS + seconds))
    while kill -0 "$e2e_program_pid" 2>/dev/null; do
        [ "$SECONDS" -le "$end" ] || e2e_fail "the program did not end within $seconds s"
        sleep 0.05
    done
    e2e_exit_code=0
    wait "$e2e_program_pid" || e2e_exit_code=$?
    e2e_program_pid=""
}

# Voluntary context switches of all the program's threads: how often it
# went to sleep, which is how often it woke.
e2e_voluntary_switches() {
    local pid=${1:-$e2e_program_pid}
    cat /proc/"$pid"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# CPU time (user + system) of the program in clock ticks, from /proc/PID/stat.
e2e_cpu_ticks() {
    local pid=${1:-$e2e_program_pid}
    # Fields after the command name "(...)": utime is field 14, stime 15.
    sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}
