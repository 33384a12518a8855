#!/usr/bin/env bash
# Imports every vCard (.vcf) and CSV (.csv) file of a folder of contacts files
# that other programs wrote, each into an address file of its own, and prints
# one line per file (its path, the exit status, the cards made of the cards it
# holds, the warnings, and what is wrong) and a summary.
#
#   interop_corpus.sh [--strict] DIR
#
# The folder's SOURCES.txt lists under "Broken on purpose" the files that are
# no valid contacts file: each must fail (exit status 1) with an error naming
# its line. Every other file must import with exit status 0 and make one card
# of each it holds (its BEGIN:VCARD lines; a CSV's rows after the header that
# are not empty): fewer cards is a card merged into another or lost. Without
# --strict the faults are only reported and the script ends with 0; with it
# any fault ends it with 1. WANDLER is the converter (by default the build's).
set -euo pipefail

strict=false
if [ "${1:-}" = "--strict" ]; then
    strict=true
    shift
fi
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 [--strict] DIR" >&2
    exit 2
fi
corpus=$(cd "$1" && pwd)
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wandler=${WANDLER:-$project_dir/build/dist/WANDLER.EXE}
wandler=$(cd "$(dirname "$wandler")" && pwd)/$(basename "$wandler")
if [ ! -x "$wandler" ]; then
    echo "$0: no converter at $wandler (build it, or set WANDLER)" >&2
    exit 2
fi
record_size=345

work=$(mktemp -d /tmp/sippkart-interop-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The files broken on purpose: the indented paths under "Broken on purpose"
# in SOURCES.txt, up to the next line that is not indented.
broken_on_purpose() {
    [ -f "$corpus/SOURCES.txt" ] || return 0
    awk '/^Broken on purpose/ { listing = 1; next }
         listing && /^[ \t]+[^ \t]/ { print $1; next }
         listing { exit }' "$corpus/SOURCES.txt"
}

# The cards a file holds: a vCard's lines that are BEGIN:VCARD alone (an
# AGENT's embedded card is inside a value); a CSV's rows after the header
# with a cell that is not blank, read as RFC 4180 has them.
cards_held() {
    case "$1" in
    *.vcf)
        tr -d '\r' <"$1" | grep -ciE '^begin:vcard[[:space:]]*$' || true
        ;;
    *.csv)
        python3 - "$1" <<'EOF'
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8", errors="replace") as f:
    rows = list(csv.reader(f))
print(sum(1 for row in rows[1:] if any(cell.strip() for cell in row)))
EOF
        ;;
    esac
}

# The first error line that names the file and a line of it ("FILE:N: error: ..."), if any.
error_with_line() {
    awk -v name="$1:" 'index($0, name) == 1 && substr($0, length(name) + 1) ~ /^[1-9][0-9]*: error: / {
        print; exit }' "$2"
}

mapfile -t broken < <(broken_on_purpose)
is_broken() {
    local listed
    for listed in "${broken[@]}"; do
        [ "$listed" = "$1" ] && return 0
    done
    return 1
}

files=0
faults=0
total_cards=0
total_warnings=0
broken_seen=0
declare -A exits=()
cd "$corpus"
while IFS= read -r -d '' path; do
    file=${path#./}
    case "$file" in
    *.vcf) format=vcard ;;
    *.csv) format=csv ;;
    *) continue ;;
    esac
    files=$((files + 1))
    rm -f "$work/cards.adr"
    code=0
    "$wandler" import --from "$format" "$work/cards.adr" "$file" >/dev/null 2>"$work/stderr" || code=$?
    cards=0
    if [ -f "$work/cards.adr" ]; then
        cards=$(($(stat -c %s "$work/cards.adr") / record_size))
    fi
    held=$(cards_held "$file")
    warnings=$(grep -c ': warning: ' "$work/stderr" || true)
    exits[$code]=$((${exits[$code]:-0} + 1))
    total_cards=$((total_cards + cards))
    total_warnings=$((total_warnings + warnings))
    fault=""
    if is_broken "$file"; then
        broken_seen=$((broken_seen + 1))
        if [ "$code" -ne 1 ] || [ -z "$(error_with_line "$file" "$work/stderr")" ]; then
            fault="broken on purpose, but no failure naming its line"
        fi
    elif [ "$code" -ne 0 ]; then
        fault="exit $code: $(grep -m1 ': error: ' "$work/stderr" || head -n1 "$work/stderr")"
    elif [ "$cards" -ne "$held" ]; then
        fault="$cards cards of $held: $([ "$cards" -lt "$held" ] && echo merged or lost || echo too many)"
    fi
    line="$file	exit $code	cards $cards of $held	warnings $warnings"
    if is_broken "$file"; then
        named=$(error_with_line "$file" "$work/stderr" | cut -c1-160)
        line+="	broken on purpose${named:+: $named}"
    fi
    if [ -n "$fault" ]; then
        faults=$((faults + 1))
        line+="	FAULT: ${fault:0:200}"
    fi
    printf '%s\n' "$line"
done < <(find . -type f -print0 | sort -z)

exit_summary=""
for code in $(printf '%s\n' "${!exits[@]}" | sort -n); do
    exit_summary+="${exit_summary:+, }exit $code: ${exits[$code]}"
done
echo "files: $files ($exit_summary); cards: $total_cards; warnings: $total_warnings;" \
    "broken on purpose: $broken_seen of ${#broken[@]} listed; faults: $faults"
if [ "$broken_seen" -ne "${#broken[@]}" ]; then
    echo "FAULT: SOURCES.txt lists ${#broken[@]} files broken on purpose, $broken_seen were found"
    faults=$((faults + 1))
fi
if $strict && [ "$faults" -gt 0 ]; then
    exit 1
fi
exit 0
