#!/usr/bin/env bash
# The completion of sippkart-wandler as bash calls it for a line typed up to
# the cursor (words split as bash splits them, "=" a word of its own): the
# commands, each command's options that are not given yet, the format names,
# and file names, also after "--". The options and formats offered are the
# ones that the converter's own usage names.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for variable in SIPPKART_COMPLETION WANDLER; do
    [ -n "${!variable:-}" ] || { echo "$variable is not set" >&2; exit 2; }
done
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || { echo "missing: $bash_completion (bash-completion)" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-completion.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
touch FAMILIE familie.vcf familie.csv -- --seltsam.vcf

# bash-completion wants an interactive shell's settings; its functions are
# what the completion uses.
set +eu
# shellcheck disable=SC1090
source "$bash_completion"
# shellcheck disable=SC1090
source "$SIPPKART_COMPLETION"
set -eu
[ "$(complete -p sippkart-wandler)" = "complete -F _sippkart_wandler sippkart-wandler" ] ||
    fail "sippkart-wandler has no completion: $(complete -p sippkart-wandler 2>&1)"

# The candidates for a line typed up to its end, sorted, on one line. Words
# are split at blanks and around "=", as bash splits them: a line that ends
# with "=" ends with that word, one that ends with a blank with an empty word.
candidates() {
    local line=$1 word
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMP_WORDS=()
    for word in $line; do
        while [[ $word == *=* ]]; do
            COMP_WORDS+=("${word%%=*}" "=")
            word=${word#*=}
        done
        [ -n "$word" ] && COMP_WORDS+=("$word")
    done
    if [[ $line == *" " ]]; then
        COMP_WORDS+=("")
    fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    set +eu
    _sippkart_wandler sippkart-wandler "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    set -eu
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

# The converter's usage: options and formats of each command.
"$WANDLER" --help >"$tmp/help"
# A command's usage: the line that names it and the lines under it, up to the
# next command's or the empty line.
usage_of() {
    awk -v command="$1" '/^$/ { exit }
        /^(Usage:)? +[^ []+ [a-z]+ / { taking = index($0, " " command " ") > 0 }
        taking' "$tmp/help"
}
sorted() { tr ' ' '\n' | grep -v '^$' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//'; }
export_options=$( (grep -oE -- '--[a-z-]+' <<<"$(usage_of export)"; echo --help) | sorted)
import_options=$( (grep -oE -- '--[a-z-]+' <<<"$(usage_of import)"; echo --help) | sorted)
convert_options=$( (grep -oE -- '--[a-z-]+' <<<"$(usage_of convert)"; echo --help) | sorted)
formats_of() { grep -oE -- "--$1 [a-z0-9|]+" <<<"$(usage_of "$2")" | cut -d' ' -f2 | tr '|' ' ' | sorted; }
export_formats=$(formats_of to export)
import_formats=$(formats_of from import)
convert_outputs=$(formats_of to convert)
convert_inputs=$(formats_of from convert)
[ -n "$export_formats" ] && [ -n "$import_formats" ] && [ -n "$convert_outputs" ] &&
    [ -n "$convert_inputs" ] || fail "no formats in the converter's usage"

# line typed | the candidates
cases=(
    "sippkart-wandler |--help --version convert export import"
    "sippkart-wandler im|import"
    "sippkart-wandler export -|$export_options"
    "sippkart-wandler import -|$import_options"
    "sippkart-wandler import --from csv --append --|--charset --delimiter --help --keep-case"
    "sippkart-wandler import --charset |cp1252 latin1 utf-8"
    "sippkart-wandler import --charset=l|latin1"
    "sippkart-wandler export --to=csv --de|--delimiter"
    "sippkart-wandler export --to |$export_formats"
    "sippkart-wandler export --to vc|vcard3 vcard4"
    "sippkart-wandler export --to vdir --version |3 4"
    "sippkart-wandler export --to=vdir --version=|3 4"
    "sippkart-wandler export --to=|$export_formats"
    "sippkart-wandler export --to=g|gedcom"
    "sippkart-wandler import --from |$import_formats"
    "sippkart-wandler import --to |"
    "sippkart-wandler export --to csv --delimiter |"
    "sippkart-wandler export fam|familie.csv familie.vcf"
    "sippkart-wandler import --from vcard FAMILIE f|familie.csv familie.vcf"
    "sippkart-wandler export -- --|--seltsam.vcf"
    "sippkart-wandler co|convert"
    "sippkart-wandler convert -|$convert_options"
    "sippkart-wandler convert --from |$convert_inputs"
    "sippkart-wandler convert --from vcard --to |$convert_outputs"
    "sippkart-wandler convert --to=vdir --version |3 4"
    "sippkart-wandler convert --charset=c|cp1252"
    "sippkart-wandler convert --from csv --to vdir --keep-case --|--charset --delimiter --help --version"
    "sippkart-wandler convert --from vcard f|familie.csv familie.vcf"
    "sippkart-wandler frobnicate |"
)
for case in "${cases[@]}"; do
    line=${case%%|*}
    want=${case#*|}
    got=$(candidates "$line")
    [ "$got" = "$want" ] || fail "\"$line\": got \"$got\", expected \"$want\""
    echo "ok: \"$line\" -> $want"
done
echo "PASS"
