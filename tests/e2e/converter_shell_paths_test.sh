#!/usr/bin/env bash
# The converter on the paths a shell user gives: /dev/null, a named pipe with
# a reader or writer beside it and bash's process substitution <(...) and
# >(...) are streams, read to their end or written straight through;
# /dev/stdout, /dev/stdin and /dev/fd/3 are the shell's descriptors as they
# stand (appended to when opened so); an output that is one of the inputs
# (also through a link or another name) is refused with exit status 2 before
# anything is written; an output in a missing directory is a path not found.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"

cd "$work"
W="$WANDLER"
# Each pipe's open waits for its other end; the limit only ends a hang.
T=(timeout 20)
"$SAMPLE_FILE" family.adr
"$W" export --to vcard4 family.adr family.vcf
"$W" export --to csv family.adr family.csv
cards=$(grep -c '^BEGIN:VCARD' family.vcf)

# expect_same_output NAME COMMAND...: the command must produce family.vcf's bytes in NAME.
expect_same_output() {
    local name=$1
    shift
    if ! cmp -s family.vcf "$name"; then
        fail "$*: $name is not the export of family.adr"
    fi
}

# Streams as outputs.
"$W" export --to vcard4 family.adr /dev/null || fail "export to /dev/null exited $?"
"$W" import --from vcard /dev/null family.vcf || fail "import into /dev/null exited $?"
"$W" export --to vcard4 family.adr /dev/stdout >stdout.vcf || fail "export to /dev/stdout exited $?"
expect_same_output stdout.vcf export to /dev/stdout
"$W" export --to vcard4 family.adr /dev/stdout | cat >piped.vcf || fail "export to a piped /dev/stdout failed"
expect_same_output piped.vcf export to a piped /dev/stdout
# A descriptor the shell opened is written as it stands: appended to, here.
printf 'old\n' >log.vcf
"$W" export --to vcard4 family.adr /dev/stdout >>log.vcf || fail "export to /dev/stdout >> exited $?"
printf 'old\n' >fd.vcf
"$W" export --to vcard4 family.adr /dev/fd/3 3>>fd.vcf || fail "export to /dev/fd/3 >> exited $?"
for appended in log.vcf fd.vcf; do
    [ "$(head -n1 $appended)" = old ] && cmp -s <(tail -n +2 $appended) family.vcf ||
        fail "export appended to $appended: it does not hold the old line and the export"
done
mkfifo pipe
"${T[@]}" cat pipe >from-pipe.vcf &
reader=$!
"${T[@]}" "$W" export --to vcard4 family.adr pipe || fail "export into a named pipe exited $?"
wait "$reader" || fail "the named pipe's reader failed"
expect_same_output from-pipe.vcf export into a named pipe
"${T[@]}" "$W" export --to vcard4 family.adr >(cat >substituted.vcf) ||
    fail "export into >(...) exited $?"
# The substituted reader ends after the converter; its file is whole once it has.
wait $! 2>/dev/null || true
"${T[@]}" bash -c 'while [ "$(cat substituted.vcf)" != "$(cat family.vcf)" ]; do sleep 0.05; done' ||
    fail "export into >(...): the reader never got the export"

# Streams as inputs: the same cards as from the file.
"$W" import --from vcard from-file.adr family.vcf
"${T[@]}" "$W" import --from vcard from-substitution.adr <(cat family.vcf) ||
    fail "import from <(...) exited $?"
cmp -s from-file.adr from-substitution.adr || fail "import from <(...) made other cards"
"${T[@]}" cat family.vcf >pipe &
writer=$!
"${T[@]}" "$W" import --from vcard from-pipe.adr pipe || fail "import from a named pipe exited $?"
wait "$writer" || fail "the named pipe's writer failed"
cmp -s from-file.adr from-pipe.adr || fail "import from a named pipe made other cards"
"$W" import --from vcard from-stdin.adr /dev/stdin <family.vcf || fail "import from /dev/stdin exited $?"
cmp -s from-file.adr from-stdin.adr || fail "import from /dev/stdin made other cards"
"${T[@]}" "$W" import --from csv from-csv.adr <(cat family.csv) || fail "import of a CSV from <(...) exited $?"
[ "$(stat -c %s from-csv.adr)" -eq $((cards * 345)) ] || fail "import of a CSV from <(...) lost cards"
"${T[@]}" "$W" export --to vcard4 <(cat family.adr) substituted-in.vcf || fail "export from <(...) exited $?"
expect_same_output substituted-in.vcf export from "<(...)"

# An output that is an input: refused, exit status 2, nothing changed.
cp family.adr same.adr
ln family.csv hard.csv
ln -s family.csv link.csv
mkdir sub
# The cards' files as they are: names, inodes, sizes, times and contents.
files_now() {
    ls -A
    stat -c '%n %i %s %.9Y' ./*.adr ./*.csv ./*.vcf
    md5sum ./*.adr ./*.csv ./*.vcf
}
# expect_refused OUTPUT INPUT COMMAND...: the message names both; every file stays.
expect_refused() {
    local output=$1 input=$2
    shift 2
    local before got=0
    : >stderr.txt
    before=$(files_now)
    "$@" 2>stderr.txt >/dev/null || got=$?
    [ "$got" -eq 2 ] || fail "$* exited $got, not 2"
    grep -qxF "WANDLER.EXE: the output $output is the same file as the input $input; nothing was written" \
        stderr.txt || fail "$*: no refusal naming $output and $input in: $(cat stderr.txt)"
    [ "$(files_now)" = "$before" ] || fail "$*: a file was changed"
}
expect_refused same.adr same.adr "$W" export same.adr same.adr
expect_refused ./same.adr same.adr "$W" export --to csv same.adr ./same.adr
expect_refused family.csv family.csv "$W" import --from csv family.csv family.csv
expect_refused hard.csv family.csv "$W" import --from csv hard.csv family.csv
expect_refused sub/../link.csv family.csv "$W" import --from csv sub/../link.csv family.vcf family.csv
expect_refused '(standard output)' same.adr sh -c "exec \"$W\" export same.adr - >>same.adr"
cp same.adr appended.adr
"$W" import --from vcard --append appended.adr family.vcf || fail "an appending import exited $?"
[ "$(stat -c %s appended.adr)" -eq $((2 * cards * 345)) ] || fail "the appending import lost cards"

# An output in a directory that does not exist.
got=0
"$W" export family.adr missing/out.vcf 2>stderr.txt || got=$?
[ "$got" -eq 1 ] || fail "export into a missing directory exited $got, not 1"
grep -qxF "missing/out.vcf: error: cannot write: FEHLER: PFAD NICHT GEFUNDEN" stderr.txt ||
    fail "export into a missing directory: $(cat stderr.txt)"
[ ! -e missing ] || fail "export into a missing directory made it"

finish
