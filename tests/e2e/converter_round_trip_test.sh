#!/usr/bin/env bash
# The converter as a person uses it on a family's address file: to CSV and
# back, to vCard 4.0 and back (through pipes), with the German spreadsheet
# delimiter, appending, from vCard to CSV in one step, stable UIDs, and the
# installed command.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
cd "$work"
"$SAMPLE_FILE" family.adr

"$WANDLER" export --to csv family.adr family.csv
"$WANDLER" import --from csv from-csv.adr family.csv
cmp family.adr from-csv.adr || fail "address file -> CSV -> address file changed the file"

"$WANDLER" export --to vcard4 - <family.adr | "$WANDLER" import --from vcard - - >from-vcard4.adr
cmp family.adr from-vcard4.adr || fail "address file -> vCard 4.0 -> address file changed the file"

"$WANDLER" export --to csv --delimiter ';' family.adr german.csv
grep -q '^ID;ANREDE;VORNAME;NAME;' german.csv || fail "no ';' header in german.csv"
"$WANDLER" import --from csv --delimiter ';' from-german.adr german.csv
cmp family.adr from-german.adr || fail "the ';' CSV did not give the same file"

# Twice the family: the second follows with ids 7..12 and its own relations.
cp family.adr twice.adr
"$WANDLER" import --from csv --append twice.adr family.csv
[ "$(stat -c %s twice.adr)" -eq $((12 * 345)) ] || fail "--append did not give 12 cards"
"$WANDLER" export --to csv twice.adr twice.csv
grep -q "^7,HERR,HANS,MÜLLER,M,.*,8,,9,11,"$'\r'"\$" twice.csv ||
    fail "the appended HANS lacks partner 8, child 9, father 11: $(grep '^7,' twice.csv)"
head -c $((6 * 345)) twice.adr | cmp - family.adr || fail "--append changed the kept cards"

# A phone's vCards to a spreadsheet in one step, from files and through
# pipes: the CSV that an import and an export through an address file give.
# And a CSV into a folder of vCards for a sync.
"$WANDLER" export --to vcard3 family.adr phone.vcf
"$WANDLER" import --from vcard phone.adr phone.vcf
"$WANDLER" export --to csv phone.adr two-steps.csv
"$WANDLER" convert --from vcard --to csv phone.vcf one-step.csv
cmp one-step.csv two-steps.csv || fail "convert gave another CSV than import and export"
"$WANDLER" convert --from vcard --to csv - - <phone.vcf | cmp - two-steps.csv ||
    fail "convert through pipes gave another CSV than import and export"
"$WANDLER" convert --from csv --to vdir family.csv folder
[ "$(find folder -name '*.vcf' | wc -l)" -eq 6 ] || fail "convert --to vdir did not write 6 files"

# The same file gives the same vCards, UIDs included.
"$WANDLER" export family.adr first.vcf
"$WANDLER" export --to vcard3 family.adr second.vcf
cmp first.vcf second.vcf || fail "two exports of one file differ"
[ "$(grep -c '^UID:urn:uuid:' first.vcf)" -eq 6 ] || fail "not one UID per card"
[ "$(grep '^UID:' first.vcf | sort -u | wc -l)" -eq 6 ] || fail "UIDs repeat"

# A standard input that is a file is taken to its end, as by reading it, so
# that what the caller runs next after the converter finds nothing left.
"$WANDLER" export --to vcard4 family.adr family.vcf
left=$( ("$WANDLER" import --from vcard from-stdin.adr - && cat) <family.vcf)
[ -z "$left" ] || fail "the import left its standard input unread"
cmp family.adr from-stdin.adr || fail "the vCards from a standard input file changed the cards"

# Names from outside: a character that code page 437 lacks is stored in its
# closest form (the accent dropped, a sign or ligature spelt out, ő as ö) or
# as '?', and each text that changed is a warning.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Wałęsa;Zoë;;;\r\nADR:;;„Am Ring“ ①;Łódź;;;\r\nNOTE:ﬁ 𝐀 ≠ 日 ő\r\nEND:VCARD\r\n' >outside.vcf
"$WANDLER" import --from vcard --keep-case outside.adr outside.vcf 2>outside.txt
"$WANDLER" export --to csv outside.adr outside.csv
grep -qF '1,,Zoë,Walesa,,,,,,,,,Lódz,"""Am Ring"" 1",,,,,fi A ? ? ö,' outside.csv ||
    fail "the closest forms of outside names: $(sed -n 2p outside.csv)"
grep -qF 'REM "ﬁ 𝐀 ≠ 日 ő": 5 characters replaced (code page 437 lacks them); stored as "fi A ? ? ö"' \
    outside.txt || fail "no warning for the replaced characters of REM: $(cat outside.txt)"

# An address file that an appending import replaces reaches the disk before
# it takes the old one's place (a crash keeps the old cards or the new ones);
# a plain import's address file, made from inputs that stay, takes its place
# without a flush, as other tools replace their output.
flushes() {
    strace -f -qq -e trace=fsync,fdatasync -o "$work/trace" "$@" >/dev/null 2>&1
    grep -c 'sync(' "$work/trace" || true
}
if strace -o /dev/null true 2>/dev/null; then
    cp family.adr replaced.adr
    [ "$(flushes "$WANDLER" import --from csv --append replaced.adr family.csv)" -ge 1 ] ||
        fail "an import that appended to an address file did not flush it"
    [ "$(flushes "$WANDLER" import --from csv replaced.adr family.csv)" -eq 0 ] ||
        fail "an import that replaced an address file flushed it"
    [ "$(flushes "$WANDLER" import --from csv fresh.adr family.csv)" -eq 0 ] ||
        fail "an import into a new address file flushed it"
else
    echo "strace cannot trace here: the flushes are not checked"
fi

# Installed as sippkart-wandler.
cmake --install "$CONVERTER_BUILD_DIR" --prefix "$work/prefix" >/dev/null
# Captured first: grep -q ends at its match, and a longer output would then end
# its writer by SIGPIPE, which pipefail counts as a failure.
installed_version=$("$work/prefix/bin/sippkart-wandler" --version || true)
grep -q '^WANDLER.EXE (SippKart)' <<<"$installed_version" ||
    fail "cmake --install gave no sippkart-wandler command"
installed_help=$("$work/prefix/bin/sippkart-wandler" --help || true)
grep -q '^Usage: sippkart-wandler export' <<<"$installed_help" ||
    fail "the installed command does not name itself in --help"
finish
