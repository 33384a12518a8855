#!/usr/bin/env bash
# The user's own program directory that the installed launchers run the
# programs from: made on the first start with a copy of each program and a
# link to each other file, brought up to date by the next start after an
# upgrade (copies renewed, links to new files made, links to files that are
# gone removed), the user's files left alone; XDG_DATA_HOME, a directory that
# cannot be made, an installation into the user's directory itself, and a
# missing program. The program starts without a display, so it ends at once
# with its line that says so, after the launcher has done its work.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    for log in "${tmp:-}"/stdout.txt "${tmp:-}"/stderr.txt; do
        [ -s "$log" ] && { echo "--- $log:" >&2; cat "$log" >&2; }
    done
    exit 1
}

[ -n "${SIPPKART_BUILD_DIR:-}" ] || { echo "SIPPKART_BUILD_DIR is not set" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-user-directory.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$SIPPKART_BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
installed=$prefix/lib/sippkart
home=$tmp/home
own=$home/.local/share/sippkart
mkdir -p "$home"

# Runs a launcher (default sippkart) from another directory without a
# display; extra environment in the array launch_env. Sets status.
launch_env=()
launch() {
    status=0
    (cd "$tmp" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u SIPPKART_DRIVES \
        SDL_VIDEODRIVER=x11 HOME="$home" "${launch_env[@]}" "$prefix/bin/${1:-sippkart}") \
        </dev/null >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" || status=$?
}

expect_program_ran() {
    [ "$status" -eq 0 ] || fail "$1: the launcher ended with $status"
    grep -q "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH" "$tmp/stdout.txt" ||
        fail "$1: the program did not run"
}

# Every installed file is in the directory: the programs that keep files in
# their own directory as copies, the rest as links to the installed file.
expect_up_to_date() {
    local directory=$1 file entry
    for file in "$installed"/*; do
        entry=$directory/${file##*/}
        case ${file##*/} in
        SIPPKART.EXE | INSTALL.EXE)
            [ -f "$entry" ] && [ ! -L "$entry" ] && [ -x "$entry" ] ||
                fail "$entry is no program file of its own"
            cmp -s "$file" "$entry" || fail "$entry is not the installed program"
            ;;
        *)
            [ "$(readlink "$entry")" = "$file" ] || fail "$entry is no link to $file"
            ;;
        esac
    done
}

launch
expect_program_ran "first start"
[ "$(stat -c %a "$own")" = 700 ] || fail "the program directory is open to others: $(stat -c %a "$own")"
expect_up_to_date "$own"
echo "ok: the first start made $own with copies of the programs and links to the other files"

# The user's files, and an upgrade: a changed program, a new file, a file
# the new version no longer has.
printf 'cards' >"$own/FAMILIE"
printf 'printout' >"$own/LPT1.PRN"
cp "$installed/SIPPKART.EXE" "$tmp/new.EXE"
printf 'new version' >>"$tmp/new.EXE"
mv "$tmp/new.EXE" "$installed/SIPPKART.EXE"
printf 'notes\r\n' >"$installed/NEU.TXT"
rm "$installed/HINWEISE.TXT"
launch
expect_program_ran "start after the upgrade"
expect_up_to_date "$own"
[ ! -e "$own/HINWEISE.TXT" ] && [ ! -L "$own/HINWEISE.TXT" ] ||
    fail "the link to the file the upgrade removed stayed"
[ "$(cat "$own/FAMILIE")" = cards ] && [ "$(cat "$own/LPT1.PRN")" = printout ] ||
    fail "the user's files changed"
[ -z "$(find "$own" -name '.*')" ] || fail "the copying left files behind: $(find "$own" -name '.*')"
echo "ok: after an upgrade the copies are renewed, links follow the installed files, the user's files stay"

# A link where a copy belongs would lead the program back to the installed
# directory; starts at the same time each see whole files.
ln -sfn "$installed/SIPPKART.EXE" "$own/SIPPKART.EXE"
printf 'again' >>"$installed/SIPPKART.EXE"
pids=()
for i in 1 2 3 4; do
    (cd "$tmp" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME SDL_VIDEODRIVER=x11 \
        HOME="$home" "$prefix/bin/sippkart") >"$tmp/parallel-$i.txt" 2>&1 </dev/null &
    pids+=($!)
done
for i in 1 2 3 4; do
    wait "${pids[i - 1]}" || fail "start $i of four at once ended with $?: $(cat "$tmp/parallel-$i.txt")"
    grep -q "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH" "$tmp/parallel-$i.txt" ||
        fail "start $i of four at once did not run the program: $(cat "$tmp/parallel-$i.txt")"
done
expect_up_to_date "$own"
echo "ok: a link in place of a copy is replaced, and four starts at once run whole programs"

# The installer's launcher uses the same directory.
launch sippkart-install
[ "$status" -eq 1 ] || fail "sippkart-install without a terminal ended with $status"
grep -q "FEHLER: DIE INSTALLATION L.UFT NUR IN EINEM TERMINAL" "$tmp/stderr.txt" ||
    fail "sippkart-install did not run the installer"
cmp -s "$installed/INSTALL.EXE" "$own/INSTALL.EXE" || fail "INSTALL.EXE was not copied"
echo "ok: sippkart-install runs the installer from the same directory"

# XDG_DATA_HOME, when it is an absolute path.
launch_env=(XDG_DATA_HOME="$tmp/data")
launch
expect_program_ran "XDG_DATA_HOME"
expect_up_to_date "$tmp/data/sippkart"
launch_env=(XDG_DATA_HOME=relative/data)
launch
expect_program_ran "relative XDG_DATA_HOME"
[ ! -e "$tmp/relative" ] || fail "a relative XDG_DATA_HOME was used"
echo "ok: XDG_DATA_HOME holds the directory when it is absolute"

launch_env=(XDG_DATA_HOME=/dev/null/data)
launch
[ "$status" -eq 1 ] || fail "a directory that cannot be made: the launcher ended with $status"
grep -qx "sippkart: cannot make the program directory /dev/null/data/sippkart" "$tmp/stderr.txt" ||
    fail "no message for a directory that cannot be made"
[ ! -s "$tmp/stdout.txt" ] || fail "the program ran without its directory"
echo "ok: a directory that cannot be made is told, and the program does not start"

# Installed into the user's data directory itself: nothing to copy.
launch_env=(XDG_DATA_HOME="$prefix/lib")
launch
expect_program_ran "the installed directory as the program directory"
[ -z "$(find "$installed" -type l -o -name '.*' -type f)" ] ||
    fail "the launcher linked or copied the installed directory into itself"
echo "ok: a program directory that is the installed one is used as it is"

launch_env=()
rm "$installed/SIPPKART.EXE"
launch
[ "$status" -eq 1 ] || fail "no program: the launcher ended with $status"
grep -qx "sippkart: $installed/SIPPKART.EXE is missing" "$tmp/stderr.txt" ||
    fail "no message for the missing program: $(cat "$tmp/stderr.txt")"
echo "ok: a missing program is told"
echo "PASS"
