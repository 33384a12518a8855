#!/usr/bin/env bash
# A family's cards on the way to the phones, as a person sets it up: the
# address file exported as a folder of vCards (export --to vdir), carried by
# Debian's vdirsyncer to an address book on Debian's radicale (a CardDAV
# server started here on a free port of 127.0.0.1, without authentication,
# its storage in the test's folder), and from there into a second folder, as
# a phone's sync would. Every card arrives; after one card changes, the next
# export rewrites that one file alone and the sync changes that one card on
# the server and in the second folder; and that folder imported
# (import --from vdir) gives back the same cards with the same relations.
# A backup of the joined cards left in the folder stays, and vdirsyncer's copy
# of a card under the export's name is still the export's.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
for program in radicale vdirsyncer curl; do
    command -v $program >/dev/null ||
        { echo "FAIL: $program is not installed (test.sh installs it)" >&2; exit 1; }
done
every_relation="$(cd "$(dirname "${BASH_SOURCE[0]}")/../converter/sample" && pwd)/every_relation.csv"
time_factor=${E2E_TIME_FACTOR:-1}
cd "$work"

server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=
    fi
}
trap 'stop_server; rm -rf "$work"' EXIT

# A port that is free now; radicale may lose it to another program before it
# binds it, so a server that ends at once is started again on another.
free_port() {
    "$debian_python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Starts radicale and waits, polling, until it answers; false when it ended.
# Its own settings file (empty) keeps the system's /etc/radicale/config out.
start_server() {
    port=$(free_port)
    : >radicale.conf
    radicale --config "$work/radicale.conf" --server-hosts "127.0.0.1:$port" --auth-type none \
        --storage-filesystem-folder "$work/server" --logging-level warning >radicale.log 2>&1 &
    server_pid=$!
    local deadline=$((SECONDS + 20 * time_factor))
    while [ $SECONDS -lt $deadline ]; do
        curl -s -o /dev/null "http://127.0.0.1:$port/" && return 0
        kill -0 "$server_pid" 2>/dev/null || { wait "$server_pid" || true; server_pid=; return 1; }
        sleep 0.05
    done
    return 1
}
for attempt in 1 2 3; do
    start_server && break
    stop_server
    [ "$attempt" -lt 3 ] || { echo "FAIL: radicale does not start: $(tail -5 radicale.log)" >&2; exit 1; }
done

# The family's address book on the server (an extended MKCOL, as address
# book programs make one), in the home of the user "familie".
book="http://127.0.0.1:$port/familie/kontakte/"
status=$(curl -s -o mkcol.log -w '%{http_code}' -u familie:egal -X MKCOL \
    -H 'Content-Type: application/xml' --data-binary @- "$book" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<mkcol xmlns="DAV:" xmlns:CR="urn:ietf:params:xml:ns:carddav">
  <set><prop>
    <resourcetype><collection/><CR:addressbook/></resourcetype>
    <displayname>Familie</displayname>
  </prop></set>
</mkcol>
XML
)
[ "$status" = 201 ] || { echo "FAIL: the address book was not made ($status): $(cat mkcol.log)" >&2; exit 1; }

# vdirsyncer: "hoch" carries the exported folder to the server, "runter" the
# server's cards into the phone's folder.
mkdir -p exported phone status
cat >vdirsyncer.conf <<EOF
[general]
status_path = "$work/status/"

[pair hoch]
a = "exported"
b = "server"
collections = null
conflict_resolution = "a wins"

[pair runter]
a = "phone"
b = "server_for_phone"
collections = null
conflict_resolution = "b wins"

[storage exported]
type = "filesystem"
path = "$work/exported/"
fileext = ".vcf"

[storage phone]
type = "filesystem"
path = "$work/phone/"
fileext = ".vcf"

[storage server]
type = "carddav"
url = "$book"
username = "familie"
password = "egal"

[storage server_for_phone]
type = "carddav"
url = "$book"
username = "familie"
password = "egal"
EOF
sync_cards() {
    vdirsyncer -c vdirsyncer.conf sync hoch >>vdirsyncer.log 2>&1 &&
        vdirsyncer -c vdirsyncer.conf sync runter >>vdirsyncer.log 2>&1 ||
        fail "vdirsyncer failed: $(tail -5 vdirsyncer.log)"
}
vdirsyncer -c vdirsyncer.conf discover >vdirsyncer.log 2>&1 ||
    fail "vdirsyncer discover failed: $(tail -5 vdirsyncer.log)"

# Each file of a folder with what tells a change: inode and mtime (which a
# sync of a folder watches), or the content.
stamps() { (cd "$1" && find . -maxdepth 1 -name '*.vcf' -printf '%f %i %T@\n' | LC_ALL=C sort); }
contents() { (cd "$1" && find . -maxdepth 1 -name '*.vcf' -exec sha256sum {} + | LC_ALL=C sort -k2); }
count() { grep -c . <<<"$1" || true; }
# How many lines of the second listing are not in the first: new or changed files.
changed() { LC_ALL=C comm -13 <(LC_ALL=C sort <<<"$1") <(LC_ALL=C sort <<<"$2") | grep -c . || true; }
# The server's cards as it lists them (PROPFIND): each card's href and ETag.
server_cards() {
    curl -s -u familie:egal -X PROPFIND -H 'Depth: 1' -H 'Content-Type: application/xml' \
        --data '<propfind xmlns="DAV:"><prop><getetag/></prop></propfind>' "$book" |
        "$debian_python" -c '
import sys, xml.etree.ElementTree as ET
for response in ET.parse(sys.stdin).getroot().iter("{DAV:}response"):
    href = response.findtext("{DAV:}href")
    etag = response.findtext(".//{DAV:}getetag")
    if href.endswith(".vcf") and etag:
        print(href, etag)' | LC_ALL=C sort
}

"$WANDLER" import --from csv family.adr "$every_relation" 2>import.log ||
    fail "the family does not import: $(cat import.log)"
cards=$(($(wc -l <"$every_relation") - 1))
"$WANDLER" export --to vdir family.adr exported 2>export.log || fail "export failed: $(cat export.log)"
exported_files=$(count "$(stamps exported)")
[ "$exported_files" = "$cards" ] || fail "the export wrote $exported_files files for $cards cards"
sync_cards
on_server=$(count "$(server_cards)")
[ "$on_server" = "$cards" ] || fail "the server holds $on_server cards, not $cards"
on_phone=$(count "$(stamps phone)")
[ "$on_phone" = "$cards" ] || fail "the phone's folder holds $on_phone cards, not $cards"

# One card changes: Peter's phone number, in the CSV and imported again.
"$WANDLER" export --to csv family.adr family.csv
"$debian_python" - family.csv changed.csv <<'PYTHON'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
phone = rows[0].index("TELEFON")
for row in rows[1:]:
    if row[2] == "PETER":
        row[phone] = "0170 5550123"
csv.writer(open(sys.argv[2], "w", encoding="utf-8", newline=""), lineterminator="\r\n").writerows(rows)
PYTHON
"$WANDLER" import --from csv family.adr changed.csv 2>import.log ||
    fail "the changed family does not import: $(cat import.log)"
exported_before=$(stamps exported)
phone_before=$(contents phone)
server_before=$(server_cards)
"$WANDLER" export --to vdir family.adr exported 2>export.log || fail "export failed: $(cat export.log)"
exported_after=$(stamps exported)
rewritten=$(changed "$exported_before" "$exported_after")
[ "$rewritten" = 1 ] || fail "the second export rewrote $rewritten files, not 1"
[ "$(count "$exported_after")" = "$cards" ] || fail "the second export left $(count "$exported_after") files"
sync_cards
server_after=$(server_cards)
server_changed=$(changed "$server_before" "$server_after")
[ "$server_changed" = 1 ] || fail "$server_changed cards changed on the server, not 1"
[ "$(count "$server_after")" = "$cards" ] || fail "the server holds $(count "$server_after") cards"
phone_after=$(contents phone)
phone_changed=$(changed "$phone_before" "$phone_after")
[ "$phone_changed" = 1 ] || fail "$phone_changed cards changed in the phone's folder, not 1"
[ "$(count "$phone_after")" = "$cards" ] || fail "the phone's folder holds $(count "$phone_after") cards"
grep -rq "0170 5550123" phone || fail "the changed number is not in the phone's folder"

# The phone's folder back into an address file: the same cards with the same
# relations (ids follow the order of the file names, so cards are compared
# by their fields and relatives by name).
"$WANDLER" import --from vdir back.adr phone 2>back.log || fail "import --from vdir failed: $(cat back.log)"
[ -s back.log ] && fail "import --from vdir warned: $(cat back.log)"
"$WANDLER" export --to csv family.adr family.csv
"$WANDLER" export --to csv back.adr back.csv
"$debian_python" - family.csv back.csv <<'PYTHON' || fail "the phone's cards are not the family's"
import csv, sys
RELATIONS = ["PARTNER", "GESCHW", "KIND", "VATER", "MUTTER"]
def family(path):
    rows = list(csv.DictReader(open(path, encoding="utf-8", newline="")))
    names = {row["ID"]: row["VORNAME"] + " " + row["NAME"] for row in rows}
    cards = []
    for row in rows:
        card = {key: value for key, value in row.items() if key != "ID"}
        for relation in RELATIONS:
            card[relation] = names.get(row[relation], "")
        cards.append(sorted(card.items()))
    return sorted(cards)
want, got = family(sys.argv[1]), family(sys.argv[2])
if want != got:
    for card in want:
        if card not in got:
            print("missing:", dict(card))
    for card in got:
        if card not in want:
            print("unexpected:", dict(card))
    sys.exit(1)
print(len(got), "cards with the same fields and relations")
PYTHON

# What a person may leave in the folder: a backup of all the cards joined,
# which stays; and a card as vdirsyncer writes one back (the phone's copy,
# LF line ends) under the export's name, which is still the export's own: the
# next export puts its own text back, without a warning.
cat exported/*.vcf >exported/alle-karten.vcf
cp exported/alle-karten.vcf backup.vcf
phone_copy=$(find phone -name '*.vcf' | LC_ALL=C sort | head -1)
uid=$(grep -m1 '^UID:' "$phone_copy" | tr -d '\r' | cut -c5-)
own_name="exported/${uid//:/%3A}.vcf"
[ -f "$own_name" ] || fail "no exported file $own_name for the phone's card $uid"
cp "$own_name" own.vcf
cp "$phone_copy" "$own_name"
grep -q $'\r' "$own_name" && fail "the phone's copy $phone_copy has CR LF line ends"
"$WANDLER" export --to vdir family.adr exported 2>export.log || fail "export failed: $(cat export.log)"
[ -s export.log ] && fail "the export warned: $(cat export.log)"
cmp -s exported/alle-karten.vcf backup.vcf || fail "the export changed the joined backup"
cmp -s "$own_name" own.vcf || fail "the export did not rewrite its card from vdirsyncer's copy"

echo "cards on the server: $on_server; files the second export rewrote: $rewritten;" \
    "cards changed on the server: $server_changed, in the phone's folder: $phone_changed"
stop_server
finish
