#!/usr/bin/env bash
# tests/converter/interop_corpus.sh on a small folder made here: its lines,
# its summary, and which files its strict check counts as faults (a real
# contacts file that fails or makes fewer cards than it holds, a file broken
# on purpose that imports or fails without naming its line, a file that
# SOURCES.txt lists and the folder lacks); without --strict it only reports.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"

script="$(dirname "${BASH_SOURCE[0]}")/../converter/interop_corpus.sh"
script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
cd "$work"

card() {
    printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:%s;;;;\r\nEND:VCARD\r\n' "$1"
}

# run_script CODE [--strict] DIR: runs the script with the converter in
# WANDLER; its output goes to out.txt and its exit status must be CODE.
run_script() {
    local code=$1 got=0
    shift
    bash "$script" "$@" >out.txt 2>err.txt || got=$?
    [ "$got" -eq "$code" ] || fail "interop_corpus.sh $* exited $got, not $code: $(cat out.txt err.txt)"
}

expect_line() {
    grep -qxF -- "$1" out.txt || fail "no line \"$1\" in: $(cat out.txt)"
}

# A folder of sound files (a line break in a cell is one warning) and files
# broken on purpose: no fault.
mkdir -p good/a
{ card MEIER; card KRAUSE; } >good/a/two.vcf
printf 'NAME,ORT\r\nMEIER,"BONN\r\nBEUEL"\r\n\r\nKRAUSE,\r\n' >good/a/rows.csv
printf 'BEGIN:VCARD\r\nN:A;;;;\r\n' >good/no-end.vcf
printf 'just a note\n' >good/SOURCES.txt
printf 'Broken on purpose (must fail):\n  no-end.vcf   (no END)\nEvery other file ...\n' >>good/SOURCES.txt
for mode in "" --strict; do
    run_script 0 $mode good
    expect_line "a/rows.csv	exit 0	cards 2 of 2	warnings 1"
    expect_line "a/two.vcf	exit 0	cards 2 of 2	warnings 0"
    expect_line "no-end.vcf	exit 1	cards 0 of 1	warnings 0	broken on purpose: no-end.vcf:1: error: vCard without END:VCARD (the file ends first)"
    expect_line "files: 3 (exit 0: 2, exit 1: 1); cards: 4; warnings: 1; broken on purpose: 1 of 1 listed; faults: 0"
done

# Faults: a sound file that fails, one listed as broken that imports, and a
# listed file that is missing.
mkdir bad
card MEIER >bad/listed-but-sound.vcf
printf 'BEGIN:VCARD\r\nN:A;;;;\r\nEND:VCARD\r\nEND:VCARD\r\n' >bad/fails.vcf
printf 'Broken on purpose:\n  listed-but-sound.vcf\n  gone.vcf\n' >bad/SOURCES.txt
run_script 0 bad
expect_line "listed-but-sound.vcf	exit 0	cards 1 of 1	warnings 0	broken on purpose	FAULT: broken on purpose, but no failure naming its line"
grep -q '^fails.vcf	exit 1	cards 0 of 1	warnings 0	FAULT: exit 1: fails.vcf:4: error: ' out.txt ||
    fail "no fault for fails.vcf in: $(cat out.txt)"
expect_line "files: 2 (exit 0: 1, exit 1: 1); cards: 1; warnings: 0; broken on purpose: 1 of 2 listed; faults: 2"
expect_line "FAULT: SOURCES.txt lists 2 files broken on purpose, 1 were found"
run_script 1 --strict bad

# A converter that merges cards, and one that fails without naming a line.
mkdir merged
{ card MEIER; card KRAUSE; card SCHULZ; } >merged/three.vcf
printf 'NAME\r\nMEIER\r\nKRAUSE\r\n' >merged/rows.csv
printf 'Broken on purpose:\n  rows.csv\n' >merged/SOURCES.txt
cat >merging <<'STUB'
#!/usr/bin/env bash
# import --from FORMAT OUT IN: one card of every file, or for a CSV a failure
# that names no line.
if [ "${5##*.}" = csv ]; then echo "$5: error: cannot read: FEHLER" >&2; exit 1; fi
head -c 345 /dev/zero >"$4"
echo "$5: warning: card 1 (MEIER): merged" >&2
STUB
chmod +x merging
WANDLER=$PWD/merging run_script 1 --strict merged
expect_line "three.vcf	exit 0	cards 1 of 3	warnings 1	FAULT: 1 cards of 3: merged or lost"
expect_line "rows.csv	exit 1	cards 0 of 2	warnings 0	broken on purpose	FAULT: broken on purpose, but no failure naming its line"

run_script 2 missing-folder
finish
