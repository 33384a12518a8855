#!/usr/bin/env bash
# The exported files as programs that nobody here wrote read them: Debian's
# python3-vobject reads every vCard 3.0 card and its fields, Debian's
# libgedcom-perl validates the GEDCOM against its 5.5.1 grammar, and ical.js
# from the npm registry reads every vCard 4.0 card, its NOTE, TITLE and
# RELATED values. Each checks its reading against the CSV export of the same
# file: three families made by the program's own rules, and a family with
# every kind of relation (tests/converter/sample/every_relation.csv).
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
npm_dir=${SIPPKART_NPM_DIR:-$CONVERTER_BUILD_DIR/npm}
ical="$npm_dir/node_modules/ical.js/dist/ical.es5.cjs"
[ -f "$ical" ] || { echo "FAIL: ical.js is not installed in $npm_dir (test.sh installs it)" >&2; exit 1; }
every_relation="$(cd "$(dirname "${BASH_SOURCE[0]}")/../converter/sample" && pwd)/every_relation.csv"
cd "$work"
"$SAMPLE_FILE" sample.adr 3
"$WANDLER" import --from csv relations.adr "$every_relation" 2>import.log ||
    fail "the family of every relation does not import: $(cat import.log)"
for family in sample relations; do
    "$WANDLER" export --to csv $family.adr $family.csv
    "$WANDLER" export --to csv --delimiter $'\t' $family.adr $family.tsv
    "$WANDLER" export --to vcard3 $family.adr ${family}3.vcf
    "$WANDLER" export --to vcard4 $family.adr ${family}4.vcf
    "$WANDLER" export --to gedcom $family.adr $family.ged
done

# vCard 3.0: each card's fields as vobject reads them, against the CSV row.
for family in sample relations; do
    "$debian_python" - ${family}3.vcf $family.csv <<'PYTHON' || fail "python3-vobject disagrees on $family"
import csv, sys, vobject
rows = list(csv.DictReader(open(sys.argv[2], encoding="utf-8", newline="")))
cards = list(vobject.readComponents(open(sys.argv[1], encoding="utf-8").read()))
assert len(cards) == len(rows) > 0, (len(cards), len(rows))
def value(card, name):
    return card.contents[name][0].value if name in card.contents else ""
for card, row in zip(cards, rows):
    n = card.n.value
    assert (n.family, n.given) == (row["NAME"], row["VORNAME"]), (n.family, n.given)
    prefixes = [n.prefix] if isinstance(n.prefix, str) else list(n.prefix)
    assert [p for p in prefixes if p] == [p for p in (row["ANREDE"], row["TITEL"]) if p], prefixes
    assert card.fn.value == " ".join(p for p in (row["VORNAME"], row["NAME"]) if p)
    day = row["GEBOREN AM"]
    assert value(card, "bday") == (day[6:] + "-" + day[3:5] + "-" + day[:2] if day else "")
    assert value(card, "title") == row["BERUF"] and value(card, "note") == row["REM"]
    assert value(card, "x-maidenname") == row["GEB-NAME"]
    tels = {("fax" if "FAX" in t.params.get("TYPE", []) else "voice"): t.value
            for t in card.contents.get("tel", [])}
    assert tels.get("voice", "") == row["TELEFON"] and tels.get("fax", "") == row["TELEFAX"], tels
    if "adr" in card.contents:
        a = card.adr.value
        assert (a.street, a.city, a.code, a.country) == (
            row["STRASSE"], row["ORT"], row["PLZ"], row["LAND"]), a
    assert value(card, "uid").startswith("urn:uuid:")
print("vobject read", len(cards), "cards")
PYTHON
done

# GEDCOM 5.5.1: valid by libgedcom-perl's grammar, every card an individual.
gedcom_check() {
    perl - "$@" <<'PERL' || fail "libgedcom-perl refuses $1"
use strict; use warnings;
use Gedcom;
my ($file, $individuals, $families) = @ARGV;
my $complaints = 0;
local $SIG{__WARN__} = sub { $complaints++; print STDERR "GEDCOM: $_[0]"; };
my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $file);
my $valid = $ged->validate;
my @people = $ged->individuals;
my @found = $ged->families;
die "not valid\n" unless $valid && $complaints == 0;
die "$individuals individuals expected, not " . @people . "\n" unless @people == $individuals;
die "$families families expected, not " . @found . "\n" unless @found == $families;
if ($file eq "sample.ged") {
    my ($hans) = $ged->get_individual("HANS /MÜLLER1/");
    die "HANS MÜLLER1 has no wife\n"
        unless $hans && $hans->wife && $hans->wife->get_value("name") eq "ANNA /MÜLLER1/";
    die "HANS MÜLLER1 has not two children\n" unless scalar(my @c = $hans->children) == 2;
}
print "libgedcom-perl validated ", scalar(@people), " individuals, ", scalar(@found), " families\n";
PERL
}
gedcom_check sample.ged 18 6
# Two couples (one of two women), the father of one partner, brothers and sisters alone.
gedcom_check relations.ged 11 4

# vCard 4.0: every card, its NOTE, TITLE and RELATED as ical.js reads them,
# against the cells of a tab-separated export (no cell holds a tab or a line
# break; a cell with a quote is quoted).
for family in sample relations; do
    ICAL_PATH="$ical" node - ${family}4.vcf $family.tsv <<'NODE' || fail "ical.js disagrees on $family"
const ICAL = require(process.env.ICAL_PATH);
const fs = require("fs");
let parsed = ICAL.parse(fs.readFileSync(process.argv[2], "utf8"));
if (typeof parsed[0] === "string") parsed = [parsed];
const cards = parsed.map((jcard) => new ICAL.Component(jcard));
const cell = (text) => (text.startsWith('"') ? text.slice(1, -1).replaceAll('""', '"') : text);
const lines = fs.readFileSync(process.argv[3], "utf8").replace(/\r\n$/, "").split("\r\n").map((l) => l.split("\t").map(cell));
const header = lines[0], rows = lines.slice(1);
const column = (row, name) => row[header.indexOf(name)];
if (cards.length !== rows.length || rows.length === 0) throw new Error(`cards ${cards.length}, rows ${rows.length}`);
const uidOfId = {};
rows.forEach((row, i) => { uidOfId[column(row, "ID")] = cards[i].getFirstPropertyValue("uid"); });
cards.forEach((card, i) => {
  const row = rows[i];
  if (card.getFirstPropertyValue("n")[0] !== column(row, "NAME")) throw new Error(`N of card ${i + 1}`);
  const fn = [column(row, "VORNAME"), column(row, "NAME")].filter((p) => p).join(" ");
  if (card.getFirstPropertyValue("fn") !== fn) throw new Error(`FN of card ${i + 1}`);
  for (const [property, cell] of [["note", "REM"], ["title", "BERUF"]]) {
    const value = card.getFirstPropertyValue(property) ?? "";
    if (value !== column(row, cell)) throw new Error(`${property} of card ${i + 1}: ${JSON.stringify(value)}`);
  }
  const related = card.getAllProperties("related").map((p) => [p.getParameter("type"), p.getFirstValue()]);
  for (const [type, target] of related) {
    if (!Object.values(uidOfId).includes(target)) throw new Error(`card ${i + 1}: ${type} ${target} names no card`);
  }
  const partner = column(row, "PARTNER");
  const spouses = related.filter(([type]) => type === "spouse").map(([, t]) => t);
  if (JSON.stringify(spouses) !== JSON.stringify(partner ? [uidOfId[partner]] : [])) throw new Error(`spouse of card ${i + 1}`);
  const parents = related.filter(([type]) => type === "parent").map(([, t]) => t);
  const expected = ["VATER", "MUTTER"].map((s) => column(row, s)).filter((id) => id).map((id) => uidOfId[id]);
  if (JSON.stringify(parents) !== JSON.stringify(expected)) throw new Error(`parents of card ${i + 1}`);
  const child = column(row, "KIND");
  const children = related.filter(([type]) => type === "child").map(([, t]) => t);
  if (child && children[0] !== uidOfId[child]) throw new Error(`first child of card ${i + 1}`);
  const sibling = column(row, "GESCHW");
  const siblings = related.filter(([type]) => type === "sibling").map(([, t]) => t);
  if (sibling && siblings[0] !== uidOfId[sibling]) throw new Error(`first sibling of card ${i + 1}`);
});
console.log(`ical.js read ${cards.length} cards`);
NODE
done
finish
