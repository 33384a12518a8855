#!/usr/bin/env bash
# The birthday calendar as calendar programs read it: Debian's
# python3-icalendar (with python3-dateutil's rules) and ical.js from the npm
# registry each read every event of three families made by the program's own
# rules, a family of every relation and one of three generations
# (tests/converter/sample/), and expand it over 2027 and 2028: each living
# person with a full birth date has one birthday a year, on the right day
# (29 February on the 28th in 2027), with the summary, description and UID
# the CSV and vCard exports of the same file tell; nobody else has one.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
npm_dir=${SIPPKART_NPM_DIR:-$CONVERTER_BUILD_DIR/npm}
ical="$npm_dir/node_modules/ical.js/dist/ical.es5.cjs"
[ -f "$ical" ] || { echo "FAIL: ical.js is not installed in $npm_dir (test.sh installs it)" >&2; exit 1; }
"$debian_python" -c "import icalendar, dateutil" ||
    { echo "FAIL: python3-icalendar is not installed (test.sh installs it)" >&2; exit 1; }
samples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../converter/sample" && pwd)"
cd "$work"
"$SAMPLE_FILE" sample.adr 3
for family in every_relation three_generations; do
    "$WANDLER" import --from csv $family.adr "$samples/$family.csv" 2>import.log ||
        fail "$family does not import: $(cat import.log)"
done
for family in sample every_relation three_generations; do
    "$WANDLER" export --to ical $family.adr $family.ics 2>$family.log ||
        fail "$family: export --to ical failed: $(cat $family.log)"
    "$WANDLER" export --to ical $family.adr - >again.ics
    cmp -s $family.ics again.ics || fail "$family: two exports of one file differ"
    "$WANDLER" export --to csv --delimiter $'\t' $family.adr $family.tsv
    "$WANDLER" export --to vcard4 $family.adr $family.vcf
    # What each reader must find: per living person with a birth date the
    # UID, summary, description and the days in 2027 and 2028, in list
    # order (no cell holds a tab; a cell with a quote is quoted).
    "$debian_python" - $family.tsv $family.vcf >$family.expected <<'PYTHON'
import calendar, re, sys
lines = open(sys.argv[1], encoding="utf-8", newline="").read().removesuffix("\r\n").split("\r\n")
cell = lambda t: t[1:-1].replace('""', '"') if t.startswith('"') else t
header, rows = lines[0].split("\t"), [[cell(c) for c in l.split("\t")] for l in lines[1:]]
uids = re.findall(r"^UID:urn:uuid:(\S+)\r$", open(sys.argv[2], encoding="utf-8", newline="").read(), re.M)
assert len(uids) == len(rows) > 0
for values, uid in zip(rows, uids):
    row = dict(zip(header, values))
    born = row["GEBOREN AM"]
    if not born or row["GESTORBEN AM"] or row["GESTORBEN IN"]:
        continue
    day, month, year = int(born[:2]), int(born[3:5]), int(born[6:])
    days = []
    for in_year in (2027, 2028):
        last = calendar.monthrange(in_year, month)[1]
        days.append("%d-%02d-%02d" % (in_year, month, min(day, last)))
    person = " ".join(p for p in (row["VORNAME"], row["NAME"]) if p)
    place = " in " + row["GEBOREN IN"] if row["GEBOREN IN"] else ""
    print("\t".join([uid + "-birthday", "Geburtstag " + person, "Geboren %d%s" % (year, place)] + days))
PYTHON
    [ -s $family.expected ] || fail "$family: nobody has a birthday"

    "$debian_python" - $family.ics >$family.icalendar <<'PYTHON' || fail "python3-icalendar cannot read $family.ics"
import datetime, sys
import icalendar
from dateutil.rrule import rrulestr
data = open(sys.argv[1], "rb").read()
assert all(len(line) <= 75 for line in data.split(b"\r\n")), "a line longer than 75 octets"
cal = icalendar.Calendar.from_ical(data)
assert cal["VERSION"] == "2.0" and cal["PRODID"], cal
for component in cal.walk():
    assert not component.errors, component.errors
for event in cal.walk("VEVENT"):
    start, end = event.decoded("DTSTART"), event.decoded("DTEND")
    assert type(start) is datetime.date and end - start == datetime.timedelta(days=1), (start, end)
    assert event.decoded("DTSTAMP").tzinfo is not None
    rule = rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
    days = [d.date().isoformat() for d in rule.between(datetime.datetime(2027, 1, 1), datetime.datetime(2028, 12, 31), inc=True)]
    print("\t".join([str(event["UID"]), str(event["SUMMARY"]), str(event["DESCRIPTION"])] + days))
PYTHON
    cmp -s $family.expected $family.icalendar ||
        fail "python3-icalendar reads other birthdays from $family.ics: $(diff $family.expected $family.icalendar)"

    ICAL_PATH="$ical" node - $family.ics >$family.icaljs <<'NODE' || fail "ical.js cannot read $family.ics"
const ICAL = require(process.env.ICAL_PATH);
const fs = require("fs");
const calendar = new ICAL.Component(ICAL.parse(fs.readFileSync(process.argv[2], "utf8")));
for (const vevent of calendar.getAllSubcomponents("vevent")) {
  const event = new ICAL.Event(vevent);
  if (!event.startDate.isDate || event.duration.toSeconds() !== 86400) throw new Error(`${event.uid}: not one whole day`);
  const days = [];
  const iterator = event.iterator();
  for (let next = iterator.next(); next && next.year <= 2028; next = iterator.next()) {
    if (next.year >= 2027) days.push(next.toString());
  }
  console.log([event.uid, event.summary, event.description, ...days].join("\t"));
}
NODE
    cmp -s $family.expected $family.icaljs ||
        fail "ical.js reads other birthdays from $family.ics: $(diff $family.expected $family.icaljs)"
done
# PETER MÜLLER, born 29.02.1992: on the last day of February.
grep -q $'^[^\t]*\tGeburtstag PETER MÜLLER\tGeboren 1992 in BERLIN\t2027-02-28\t2028-02-29$' three_generations.icaljs ||
    fail "29 February is not on the 28th in 2027 and the 29th in 2028: $(grep PETER three_generations.icaljs)"
finish
