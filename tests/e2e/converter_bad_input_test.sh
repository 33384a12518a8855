#!/usr/bin/env bash
# Bad input, as one table: each row is an input file, the command run on it
# (some under a file-size limit, as on a full disk), the exit code and a line
# the standard error must hold. After every error the
# old output is untouched and no other file is left behind; what is no error
# (a line of 10 000 characters, an address file with oddities the program's
# loader accepts) converts with warnings.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"

# The inputs, made in the working folder.
make_inputs() {
    printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Anna;;;\r\n' >no-end.vcf
    printf 'BEGIN:VCARD\r\nN:A;;;;\r\nEND:VCARD\r\nBEGIN:VCARD\r\nN:B;;;;\r\nBEGIN:VCARD\r\nN:C;;;;\r\nEND:VCARD\r\n' >nested.vcf
    printf 'ID,NAME,ORT\r\n1,MEIER,BONN\r\n2,KRAUSE\r\n' >short-row.csv
    printf 'ID,NAME,REM\r\n1,MEIER,"offen\r\n2,KRAUSE,x\r\n' >open-quote.csv
    printf 'BEGIN:VCARD\r\nN:M\xfcller;Hans;;;\r\nEND:VCARD\r\n' >latin1.vcf
    printf 'NAME,ORT\r\nMEIER,BONN\r\nM\xc3\xbcLLER,K\xf6LN\r\n' >latin1.csv
    head -c 4096 "$WANDLER" >binary.vcf
    printf 'BEGIN:VCARD\r\nVERSION:4.0\r\nN:Lang;Lena;;;\r\nNOTE:%s\r\nEND:VCARD\r\n' \
        "$(head -c 10000 /dev/zero | tr '\0' 'n')" >long-line.vcf
    "$SAMPLE_FILE" family.adr
    head -c $((2 * 345 + 100)) family.adr >cut.adr
    # The first card's ORT length byte 200 (capacity 27), its PARTNER slot 9 (no card 9).
    cp family.adr odd.adr
    printf '\xc8' | dd of=odd.adr bs=1 seek=191 conv=notrunc status=none
    printf '\x09\x00' | dd of=odd.adr bs=1 seek=335 conv=notrunc status=none
    "$WANDLER" export --to vcard4 family.adr family.vcf
    mkdir -p out
}

# Runs the command under a file-size limit of 1024 bytes (ulimit -f), which
# fails a longer write as a full disk does.
size_limited() {
    (ulimit -f 1 && exec "$@")
}

# Runs the command with 40 MB of address space (ulimit -v), too little for the
# 21 MB of big.vcf read and converted; a sanitized build cannot start so.
memory_limited() {
    (ulimit -v 40000 && exec "$@")
}

# expect CODE STDERR-LINE COMMAND...: runs the command with the output out/old.x
# already there holding "old"; on an error it must still hold "old".
expect() {
    local code=$1 line=$2
    shift 2
    printf 'old' >out/old.x
    local got=0
    "$@" 2>stderr.txt >/dev/null || got=$?
    if [ "$got" -ne "$code" ]; then
        fail "$* exited $got, not $code: $(cat stderr.txt)"
    fi
    if ! grep -qF -- "$line" stderr.txt; then
        fail "$*: no line \"$line\" in: $(cat stderr.txt)"
    fi
    if [ "$code" -ne 0 ] && [ "$(cat out/old.x)" != "old" ]; then
        fail "$*: the old output was changed after an error"
    fi
    if [ "$(ls -A out)" != "old.x" ]; then
        fail "$*: left files behind: $(ls -A out)"
    fi
}

cd "$work"
make_inputs
W="$WANDLER"
# code | a line of the standard error | command
expect 1 "no-end.vcf:1: error: vCard without END:VCARD (the file ends first)" \
    "$W" import --from vcard out/old.x no-end.vcf
expect 1 "nested.vcf:4: error: vCard without END:VCARD (the next begins on line 6)" \
    "$W" import --from vcard out/old.x nested.vcf
expect 1 "short-row.csv:3: error: row has 2 fields, the header 3" \
    "$W" import --from csv out/old.x short-row.csv
expect 1 "open-quote.csv:2: error: quote opened here is never closed" \
    "$W" import --from csv out/old.x open-quote.csv
expect 1 "latin1.vcf:2: error: invalid UTF-8" "$W" import --from vcard out/old.x latin1.vcf
expect 1 "latin1.csv:3: error: invalid UTF-8" "$W" import --from csv out/old.x latin1.csv
expect 1 "binary.vcf:1: error: binary data" "$W" import --from vcard out/old.x binary.vcf
expect 1 "latin1.vcf:2: error: invalid UTF-8" \
    "$W" import --from vcard out/old.x long-line.vcf latin1.vcf
expect 1 "missing.vcf: error: cannot read: FEHLER: DATEI NICHT GEFUNDEN" \
    "$W" import --from vcard out/old.x missing.vcf
expect 1 "cut.adr: error: cannot read the address file: FEHLER: UNGÜLTIGES DATEIFORMAT" \
    "$W" export cut.adr out/old.x
expect 1 "out/none/x.vcf: error: cannot write: FEHLER: PFAD NICHT GEFUNDEN" \
    "$W" export family.adr out/none/x.vcf
expect 1 "out/old.x: error: cannot write: FEHLER: SCHREIBFEHLER" \
    size_limited "$W" export --to vcard4 family.adr out/old.x
expect 1 "out/old.x: error: cannot write: FEHLER: SCHREIBFEHLER" \
    size_limited "$W" import --from vcard out/old.x family.vcf
if memory_limited "$W" --version >/dev/null 2>&1; then
    python3 -c 'import sys; sys.stdout.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lang;Lena;;;\r\nEND:VCARD\r\n" * 400000)' >big.vcf
    expect 1 "error: out of memory" memory_limited "$W" import --from vcard out/old.x big.vcf
else
    echo "skipped: the memory limit, which this build cannot start under"
fi
expect 2 "unknown option --to-csv" "$W" export --to-csv family.adr out/old.x
expect 0 "long-line.vcf:1: warning: card 1 (LANG, LENA): REM" \
    "$W" import --from vcard long-line.vcf.adr long-line.vcf
expect 0 "odd.adr: warning: card 1 (MÜLLER, HANS): length byte 200 of ORT is above the field's 27 characters" \
    "$W" export --to vcard4 odd.adr odd.vcf
expect 0 "odd.adr: warning: card 1 (MÜLLER, HANS): PARTNER names card 9, which does not exist; left empty" \
    "$W" export --to vcard4 odd.adr odd.vcf
grep -q "^RELATED;TYPE=child" odd.vcf || fail "odd.adr lost its other relations"
[ "$(grep -c '^RELATED;TYPE=spouse' odd.vcf)" -eq 1 ] ||
    fail "odd.adr: the empty partner slot still names a spouse (only ANNA's remains)"
finish
