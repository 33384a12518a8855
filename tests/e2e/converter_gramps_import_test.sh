#!/usr/bin/env bash
# A real genealogy tree into an address file: the example tree Debian's gramps
# ships, exported by gramps to GEDCOM, imported by WANDLER.EXE --from gedcom.
# Every person is a card (more than the program's 901, with the one warning
# about it), and for a sample of families the partners, the father and mother
# of each child, the parents' child and the children's ring are the FAM
# record's. The same tree in ANSEL (made from gramps' UTF-8, as gramps 5.1
# writes no other set) gives the same cards.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
command -v gramps >/dev/null ||
    { echo "FAIL: gramps is not installed (test.sh installs it)" >&2; exit 1; }
tree=/usr/share/doc/gramps/example/gramps/example.gramps
[ -f "$tree" ] || { echo "FAIL: $tree is missing (Debian's gramps ships it)" >&2; exit 1; }
cd "$work"
mkdir home
env -u DISPLAY -u WAYLAND_DISPLAY -u GRAMPSHOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME \
    -u XDG_DATA_HOME HOME="$work/home" \
    gramps -y -C example -i "$tree" -e tree.ged >gramps.log 2>&1 ||
    fail "gramps failed: $(tail -5 gramps.log)"

"$WANDLER" import --from gedcom tree.adr tree.ged 2>import.log || fail "the tree does not import: $(tail -3 import.log)"
grep -q "cards: the program loads them all" import.log || fail "no warning about more than 901 cards"
"$WANDLER" export --to csv tree.adr tree.csv

"$debian_python" - tree.ged tree.csv <<'PYTHON' || fail "the cards are not gramps' tree"
import csv, sys

persons, families, current = [], [], None
for line in open(sys.argv[1], encoding="utf-8-sig"):
    parts = line.rstrip("\r\n").split(" ", 2)
    if parts[0] == "0":
        current = None
        if len(parts) == 3 and parts[2] == "INDI":
            persons.append(parts[1])
        elif len(parts) == 3 and parts[2] == "FAM":
            current = {"HUSB": None, "WIFE": None, "CHIL": []}
            families.append(current)
    elif current is not None and parts[0] == "1" and parts[1] in ("HUSB", "WIFE", "CHIL"):
        if parts[1] == "CHIL":
            current["CHIL"].append(parts[2])
        else:
            current[parts[1]] = parts[2]
ids = {xref: str(i + 1) for i, xref in enumerate(persons)}
rows = {row["ID"]: row for row in csv.DictReader(open(sys.argv[2], encoding="utf-8-sig"))}
failed = False
def check(what, got, expected):
    global failed
    if got != expected:
        print(f"FAIL: {what}: {got!r}, expected {expected!r}")
        failed = True
check("cards", len(rows), len(persons))
spouse_families, child_families = {}, {}
for f in families:
    for p in (f["HUSB"], f["WIFE"]):
        if p and f["HUSB"] and f["WIFE"]:
            spouse_families[p] = spouse_families.get(p, 0) + 1
    for c in f["CHIL"]:
        child_families[c] = child_families.get(c, 0) + 1
# Families whose people are in no other family: their relations are the FAM's alone.
plain = [f for f in families
         if all(spouse_families.get(p, 0) <= 1 for p in (f["HUSB"], f["WIFE"]) if p)
         and all(child_families[c] == 1 for c in f["CHIL"])]
sample = plain[::10]
checked = 0
for f in sample:
    husband, wife = ids.get(f["HUSB"], ""), ids.get(f["WIFE"], "")
    children = [ids[c] for c in f["CHIL"]]
    if husband and wife:
        check(f"partner of {f['HUSB']}", rows[husband]["PARTNER"], wife)
        check(f"partner of {f['WIFE']}", rows[wife]["PARTNER"], husband)
    for parent in (husband, wife):
        if parent and children:
            check(f"child of card {parent}", rows[parent]["KIND"], children[0])
    for i, child in enumerate(children):
        check(f"father of card {child}", rows[child]["VATER"], husband)
        check(f"mother of card {child}", rows[child]["MUTTER"], wife)
        check(f"sibling of card {child}", rows[child]["GESCHW"],
              children[(i + 1) % len(children)] if len(children) > 1 else "")
    checked += 1
print(f"gramps' example tree: {len(persons)} persons, {len(families)} families, "
      f"{checked} families checked")
sys.exit(1 if failed or checked < 20 else 0)
PYTHON

# The same tree in ANSEL: each letter with accents as its base letter after
# ANSEL's combining marks; a character ANSEL lacks becomes "?" in both files.
"$debian_python" - tree.ged tree_ansel.ged tree_plain.ged <<'PYTHON'
import sys, unicodedata
marks = {"\u0300": 0xE1, "\u0301": 0xE2, "\u0302": 0xE3, "\u0303": 0xE4, "\u0304": 0xE5,
         "\u0306": 0xE6, "\u0307": 0xE7, "\u0308": 0xE8, "\u030C": 0xE9, "\u030A": 0xEA,
         "\u030B": 0xEE, "\u0327": 0xF0, "\u0328": 0xF1, "\u0323": 0xF2}
spacing = {"\u0141": 0xA1, "\u00D8": 0xA2, "\u0110": 0xA3, "\u00DE": 0xA4, "\u00C6": 0xA5,
           "\u0152": 0xA6, "\u0142": 0xB1, "\u00F8": 0xB2, "\u0111": 0xB3, "\u00FE": 0xB4,
           "\u00E6": 0xB5, "\u0153": 0xB6, "\u0131": 0xB8, "\u00A3": 0xB9, "\u00F0": 0xBA,
           "\u00B0": 0xC0, "\u00A9": 0xC3, "\u00BF": 0xC5, "\u00A1": 0xC6, "\u00DF": 0xCF}
text = open(sys.argv[1], encoding="utf-8-sig").read().replace("1 CHAR UTF-8", "1 CHAR ANSEL")
ansel, plain = bytearray(), []
for ch in text:
    if ord(ch) < 0x80:
        ansel.append(ord(ch)); plain.append(ch)
    elif ch in spacing:
        ansel.append(spacing[ch]); plain.append(ch)
    else:
        d = unicodedata.normalize("NFD", ch)
        if len(d) > 1 and ord(d[0]) < 0x80 and all(m in marks for m in d[1:]):
            ansel.extend(marks[m] for m in d[1:]); ansel.append(ord(d[0])); plain.append(ch)
        else:
            ansel.append(ord("?")); plain.append("?")
open(sys.argv[2], "wb").write(bytes(ansel))
open(sys.argv[3], "w", encoding="utf-8").write("".join(plain).replace("1 CHAR ANSEL", "1 CHAR UTF-8"))
PYTHON
"$WANDLER" import --from gedcom ansel.adr tree_ansel.ged 2>/dev/null || fail "the ANSEL tree does not import"
"$WANDLER" import --from gedcom plain.adr tree_plain.ged 2>/dev/null || fail "the plain tree does not import"
"$WANDLER" export --to csv ansel.adr ansel.csv
"$WANDLER" export --to csv plain.adr plain.csv
cmp -s ansel.csv plain.csv || fail "the ANSEL tree gives other cards: $(diff ansel.csv plain.csv | head -5)"
grep -q "Ö\|Ä\|Ü\|ä\|ö\|ü\|é" ansel.csv || fail "no accented letter came through ANSEL"
finish
