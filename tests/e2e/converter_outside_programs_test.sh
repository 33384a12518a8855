#!/usr/bin/env bash
# The exports of a family with every kind of relation
# (tests/converter/sample/every_relation.csv) in the programs a person opens
# them with, Debian's own: gramps imports the GEDCOM without an error, and
# the tree it exports (CSV and its own XML) has the couples and children of
# the relation slots and the married name as the name a woman goes by; khard
# lists every card of a folder of vCards, one card per file as it keeps them
# (3.0 and 4.0), and shows each card's fields as written.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
for program in gramps khard; do
    command -v $program >/dev/null ||
        { echo "FAIL: $program is not installed (test.sh installs it)" >&2; exit 1; }
done
every_relation="$(cd "$(dirname "${BASH_SOURCE[0]}")/../converter/sample" && pwd)/every_relation.csv"
cd "$work"
"$WANDLER" import --from csv family.adr "$every_relation" 2>import.log ||
    fail "the family does not import: $(cat import.log)"
"$WANDLER" export --to csv family.adr family.csv
"$WANDLER" export --to gedcom family.adr family.ged
"$WANDLER" export --to vcard3 family.adr family3.vcf
"$WANDLER" export --to vcard4 family.adr family4.vcf

# gramps, once: a new tree in a home of its own (where gramps keeps its trees,
# settings and caches), the GEDCOM imported, the tree exported. It needs no
# display.
mkdir home
env -u DISPLAY -u WAYLAND_DISPLAY -u GRAMPSHOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME \
    -u XDG_DATA_HOME HOME="$work/home" \
    gramps -y -C family -i family.ged -e tree.csv -e tree.gramps >gramps.log 2>&1 ||
    fail "gramps failed: $(tail -5 gramps.log)"
grep -q "GEDCOM import report: No errors detected" gramps.log ||
    fail "gramps reports errors: $(sed -n 's/.*\(GEDCOM import report\)/\1/
        /GEDCOM import report/,/^Cleaning up/p' gramps.log)"

# gramps numbers persons and families as the file does (@I3@ is I0003), and
# the GEDCOM numbers the cards in list order, as the CSV rows stand.
"$debian_python" - family.csv tree.csv tree.gramps <<'PYTHON' || fail "gramps' tree is not the family"
import csv, gzip, re, sys
import xml.etree.ElementTree as ET
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")))
position = {row["ID"]: i for i, row in enumerate(rows)}
def card(row, slot):
    return position[row[slot]] if row[slot] else None

# gramps' CSV: tables one after the other, each with its header, between empty lines.
tables, table = [], []
for line in csv.reader(open(sys.argv[2], encoding="utf-8-sig", newline="")):
    if line:
        table.append(line)
    elif table:
        tables.append(table)
        table = []
if table:
    tables.append(table)
by_header = {t[0][0]: [dict(zip(t[0], r)) for r in t[1:]] for t in tables}
def number(reference):
    return int(re.fullmatch(r"\[[IF](\d+)\]", reference).group(1)) - 1 if reference else None

people = by_header["Person"]
assert len(people) == len(rows), (len(people), len(rows))
sexes = {"M": "male", "W": "female", "": "unknown"}
for person in people:
    row = rows[number(person["Person"])]
    assert (person["Surname"], person["Given"]) == (row["NAME"], row["VORNAME"]), person
    assert person["Gender"] == sexes[row["GESCHL"]], person
    day = row["GEBOREN AM"]
    assert person["Birth date"] == (day[6:] + "-" + day[3:5] + "-" + day[:2] if day else ""), person

families = {number(f["Marriage"]): {"husband": number(f["Husband"]), "wife": number(f["Wife"]),
                                    "children": []} for f in by_header["Marriage"]}
for link in by_header["Family"]:
    families[number(link["Family"])]["children"].append(number(link["Child"]))

# Couples: every pair of partners one family, the man as husband; two of one
# sex with the first card as husband.
couples = {frozenset((f["husband"], f["wife"])) for f in families.values()
           if f["husband"] is not None and f["wife"] is not None}
partners = {frozenset((i, card(row, "PARTNER"))) for i, row in enumerate(rows) if row["PARTNER"]}
assert couples == partners, (couples, partners)
for f in families.values():
    if f["husband"] is not None and f["wife"] is not None:
        husband, wife = rows[f["husband"]], rows[f["wife"]]
        if husband["GESCHL"] == wife["GESCHL"]:
            assert f["husband"] < f["wife"], f
        else:
            assert (husband["GESCHL"], wife["GESCHL"]) == ("M", "W"), f

# Children: a card with a father or mother is a child of the family of
# exactly those; brothers and sisters without parents are the children of
# one family without parents, their whole ring.
family_of = {}
for key, f in families.items():
    for child in f["children"]:
        assert child not in family_of, ("child of two families", child)
        family_of[child] = key
for i, row in enumerate(rows):
    if row["VATER"] or row["MUTTER"]:
        f = families[family_of[i]]
        assert (f["husband"], f["wife"]) == (card(row, "VATER"), card(row, "MUTTER")), (i, f)
    elif row["GESCHW"]:
        ring, sibling = {i}, card(row, "GESCHW")
        while sibling != i:
            ring.add(sibling)
            sibling = card(rows[sibling], "GESCHW")
        f = families[family_of[i]]
        assert f["husband"] is None and f["wife"] is None and set(f["children"]) == ring, (i, f)
    else:
        assert i not in family_of, ("a child without relations", i)

# Names: the name first, as the married name beside a different birth name.
tree = ET.fromstring(gzip.open(sys.argv[3]).read())
ns = {"g": tree.tag[1:].split("}")[0]}
for person in tree.iterfind(".//g:people/g:person", ns):
    row = rows[int(person.get("id")[1:]) - 1]
    names = [(n.get("type"), n.findtext("g:surname", "", ns)) for n in person.iterfind("g:name", ns)]
    if row["GEB-NAME"] and row["GEB-NAME"] != row["NAME"]:
        assert names == [("Married Name", row["NAME"]), ("birth", row["GEB-NAME"])], names
    elif not row["GEB-NAME"]:
        assert names == [("Birth Name", row["NAME"])], names
print("gramps:", len(people), "persons,", len(couples), "couples,", len(family_of), "children")
PYTHON

# khard: a folder of one vCard per file for each version, and its settings.
"$debian_python" - family.csv family3.vcf family4.vcf <<'PYTHON' || fail "khard disagrees"
import csv, os, re, subprocess, sys
from ruamel.yaml import YAML
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")))
for vcards in sys.argv[2:]:
    folder = os.path.abspath(vcards[:-4])
    os.mkdir(folder)
    text = open(vcards, encoding="utf-8", newline="").read()
    cards = re.findall(r"BEGIN:VCARD\r\n.*?END:VCARD\r\n", text, re.S)
    assert len(cards) == len(rows), (vcards, len(cards))
    uids = []
    for i, card in enumerate(cards):
        uids.append(re.search(r"^UID:(.*)\r$", card, re.M).group(1))
        open(f"{folder}/card{i + 1}.vcf", "w", encoding="utf-8", newline="").write(card)
    config = folder + ".conf"
    open(config, "w").write(f"[addressbooks]\n[[family]]\npath = {folder}\n")
    def khard(*arguments):
        return subprocess.run(["khard", "-c", config, *arguments], check=True,
                              capture_output=True, encoding="utf-8").stdout

    listed = [line.split("\t") for line in khard("list", "--parsable").splitlines()]
    full_names = [" ".join(p for p in (row["VORNAME"], row["NAME"]) if p) for row in rows]
    assert sorted(listed) == sorted([uid, name, "family"] for uid, name in zip(uids, full_names)), listed

    for uid, row in zip(uids, rows):
        shown = YAML(typ="safe").load(khard("show", "--format", "yaml", "uid:" + uid))
        def field(name):
            return shown.get(name) or ""
        where = (vcards, row["ID"])
        assert (field("First name"), field("Last name")) == (row["VORNAME"], row["NAME"]), where
        prefixes = shown["Prefix"] if isinstance(shown["Prefix"], list) else [field("Prefix")]
        assert [p for p in prefixes if p] == [p for p in (row["ANREDE"], row["TITEL"]) if p], where
        day = row["GEBOREN AM"]
        assert field("Birthday") == (day[6:] + "-" + day[3:5] + "-" + day[:2] if day else ""), where
        assert field("Title") == row["BERUF"] and field("Note") == row["REM"], (where, shown)
        # An empty card shows khard's template: phone and address kinds without values.
        phones = {("fax" if "fax" in kind.lower() else "voice"): number
                  for kind, number in (shown["Phone"] or {}).items() if number}
        assert phones == {k: v for k, v in (("voice", row["TELEFON"]), ("fax", row["TELEFAX"])) if v}, where
        addresses = {kind.lower(): a for kind, a in (shown["Address"] or {}).items()
                     if a and any(a.values())}
        if any(row[c] for c in ("STRASSE", "PLZ", "ORT", "LAND")):
            a = addresses["home"]
            assert [a.get(k) or "" for k in ("Street", "Code", "City", "Country")] == [
                row["STRASSE"], row["PLZ"], row["ORT"], row["LAND"]], (where, a)
        else:
            assert not addresses, (where, addresses)
    print("khard listed and showed", len(rows), "cards of", vcards)
PYTHON
finish
