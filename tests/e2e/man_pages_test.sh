#!/usr/bin/env bash
# The manual pages as the build makes them: man -l renders each without a
# warning from groff, mandoc's lint finds nothing, and whatis reads its NAME
# line; each explains the settings that its program reads, and the
# converter's page every command, option and format that the converter's
# usage names.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for variable in SIPPKART_MAN_DIR SIPPKART_SOURCE_DIR WANDLER; do
    [ -n "${!variable:-}" ] || { echo "$variable is not set" >&2; exit 2; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-man.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

declare -A titles=(
    [sippkart]="sippkart - family address book of cards tied by relations"
    [sippkart-install]="sippkart-install - text-mode installer of the SippKart address book"
    [sippkart-wandler]="sippkart-wandler - convert address files to and from vCard, CSV and GEDCOM"
)
for page in sippkart sippkart-install sippkart-wandler; do
    file=$SIPPKART_MAN_DIR/$page.1
    [ -s "$file" ] || fail "no manual page $file"
    MANWIDTH=80 man --warnings=w -P cat -l "$file" >"$tmp/$page.txt" 2>"$tmp/$page.err" ||
        fail "man -l $page.1 failed: $(cat "$tmp/$page.err")"
    [ ! -s "$tmp/$page.err" ] || fail "man -l $page.1 warns: $(cat "$tmp/$page.err")"
    # The NAME line as whatis and apropos read it.
    [ "$(lexgrog "$file")" = "$file: \"${titles[$page]}\"" ] ||
        fail "$page.1 has not the NAME line \"${titles[$page]}\": $(lexgrog "$file")"
    for section in SYNOPSIS DESCRIPTION ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
        [ "$page" = sippkart-wandler ] && [ "$section" = ENVIRONMENT ] && continue
        grep -qx "$section" "$tmp/$page.txt" || fail "$page.1 has no section $section"
    done
    mandoc -T lint -W warning "$file" >"$tmp/$page.lint" 2>&1 ||
        fail "mandoc -T lint: $(cat "$tmp/$page.lint")"
    grep -q "SippKart @" "$file" && fail "$page.1 has a placeholder left"
    echo "ok: $page.1 renders without warnings"
done

# The settings each program reads, as its sources name them.
settings_of() {
    grep -rhoE '"SIPPKART_[A-Z_]+"' "$@" | tr -d '"' | sort -u
}
expect_settings() {
    local page=$1 setting
    shift
    for setting in $(settings_of "$@"); do
        grep -q "^ *$setting\$" "$tmp/$page.txt" || fail "$page.1 does not explain $setting"
    done
}
src=$SIPPKART_SOURCE_DIR/src
expect_settings sippkart "$src/programs/sippkart_main.cpp" "$src/backends/sdl"
expect_settings sippkart-install "$src/programs/install_main.cpp" "$src/backends/terminal"
echo "ok: the pages explain the settings their programs read"

# The converter's usage lines: each command with its options and formats.
"$WANDLER" --help >"$tmp/help.txt"
# A command's usage: the line that names it and the lines under it, up to the
# next command's or the empty line.
usage_of() {
    awk -v command="$1" '/^$/ { exit }
        /^(Usage:)? +[^ []+ [a-z]+ / { taking = index($0, " " command " ") > 0 }
        taking' "$tmp/help.txt"
}
for command in export import convert; do
    usage=$(usage_of "$command")
    [ -n "$usage" ] || fail "no usage line for $command"
    grep -q "sippkart-wandler $command" "$tmp/sippkart-wandler.txt" ||
        fail "the page has no synopsis of $command"
    for option in $(grep -oE -- '--[a-z-]+' <<<"$usage"); do
        grep -qE "^ +$option( |$)" "$tmp/sippkart-wandler.txt" ||
            fail "the page does not explain $option"
    done
    for format in $(grep -oE -- '--(to|from) [a-z0-9|]+' <<<"$usage" | cut -d' ' -f2 | tr '|' ' '); do
        grep -qE "^ +$format( |$)" "$tmp/sippkart-wandler.txt" ||
            fail "the page does not explain the format $format"
    done
done
for status in 0 1 2; do
    grep -qE "^ +$status( |\$)" "$tmp/sippkart-wandler.txt" || fail "the page does not explain exit status $status"
done
echo "ok: the converter's page explains its commands, options, formats and exit statuses"
echo "PASS"
