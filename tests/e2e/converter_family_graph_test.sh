#!/usr/bin/env bash
# The family graph as Debian's graphviz draws it: dot -Tsvg and -Tpng read
# the export of three families made by the program's own rules, a family of
# every relation, one of three generations (tests/converter/sample/) and
# names with quotes and backslashes without a word of complaint; in the SVG
# every card is a box with its name, first name and years, partners stand in
# one row side by side with their family's point between them, and children
# stand in a row below their parents. The three generations' PNG is the
# README's picture (docs/family_graph.png) and is left in screenshots/; a
# family of 300 cards is drawn too, and the time it takes is reported.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
command -v dot >/dev/null || { echo "FAIL: graphviz is not installed (test.sh installs it)" >&2; exit 1; }
samples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../converter/sample" && pwd)"
docs="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs" && pwd)"
cd "$work"
"$SAMPLE_FILE" sample.adr 3
for family in every_relation three_generations; do
    "$WANDLER" import --from csv $family.adr "$samples/$family.csv" 2>import.log ||
        fail "$family does not import: $(cat import.log)"
done
printf 'NAME,VORNAME,GESTORBEN IN\n"O""NEIL\\",\\"ÅSA,KÖLN\n' >signs.csv
"$WANDLER" import --from csv --keep-case signs.adr signs.csv 2>/dev/null ||
    fail "the names with signs do not import"
"$debian_python" "$samples/large_family.py" large.csv 300
"$WANDLER" import --from csv large.adr large.csv 2>/dev/null || fail "the large family does not import"

for family in sample every_relation three_generations signs large; do
    "$WANDLER" export --to dot $family.adr $family.dot 2>$family.log ||
        fail "$family: export --to dot failed: $(cat $family.log)"
    "$WANDLER" export --to csv --delimiter $'\t' $family.adr $family.tsv
    start=$(date +%s%N)
    dot -Tsvg $family.dot -o $family.svg 2>dot.log || fail "$family: dot -Tsvg failed"
    svg_ms=$((($(date +%s%N) - start) / 1000000))
    [ ! -s dot.log ] || fail "$family: dot -Tsvg complains: $(cat dot.log)"
    start=$(date +%s%N)
    dot -Tpng $family.dot -o $family.png 2>dot.log || fail "$family: dot -Tpng failed"
    png_ms=$((($(date +%s%N) - start) / 1000000))
    [ ! -s dot.log ] || fail "$family: dot -Tpng complains: $(cat dot.log)"
    [ "$(head -c 8 $family.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
        fail "$family: dot -Tpng wrote no PNG"
    [ $family = large ] && echo "300 cards: dot -Tsvg $svg_ms ms, dot -Tpng $png_ms ms"

    "$debian_python" - $family.tsv $family.svg $family <<'PYTHON' || fail "the picture of $family is wrong"
import re, sys
import xml.etree.ElementTree as tree
lines = open(sys.argv[1], encoding="utf-8", newline="").read().removesuffix("\r\n").split("\r\n")
cell = lambda t: t[1:-1].replace('""', '"') if t.startswith('"') else t
header = lines[0].split("\t")
rows = [dict(zip(header, [cell(c) for c in l.split("\t")])) for l in lines[1:]]
position = {row["ID"]: i + 1 for i, row in reversed(list(enumerate(rows)))}
svg = "{http://www.w3.org/2000/svg}"
boxes, points = {}, {}
for node in tree.parse(sys.argv[2]).getroot().iter(svg + "g"):
    if node.get("class") != "node":
        continue
    name = node.find(svg + "title").text
    path, ellipse = node.find(svg + "path"), node.find(svg + "ellipse")
    if path is not None:
        numbers = [float(n) for n in re.findall(r"-?[\d.]+", path.get("d"))]
        xs, ys = numbers[0::2], numbers[1::2]
        texts = [t.text for t in node.iter(svg + "text")]
        boxes[name] = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, texts)
    else:
        points[name] = (float(ellipse.get("cx")), float(ellipse.get("cy")))
assert len(boxes) == len(rows), (len(boxes), len(rows))

def years(row):
    born, died = row["GEBOREN AM"][6:], row["GESTORBEN AM"][6:]
    dead = row["GESTORBEN AM"] or row["GESTORBEN IN"]
    if born and died:
        return born + "\u2013" + died
    if born:
        return "* " + born + (" \u2020" if dead else "")
    return "\u2020 " + died if died else "\u2020" if dead else ""

for i, row in enumerate(rows):
    x, y, texts = boxes["p%d" % (i + 1)]
    names = [t for t in (row["NAME"], row["VORNAME"]) if t] or ["KARTE " + row["ID"]]
    assert texts == names + [t for t in [years(row)] if t], (texts, row)
    for parent in (row["VATER"], row["MUTTER"]):
        if parent:
            assert y > boxes["p%d" % position[parent]][1] + 20, (row, "not below", parent)
    if row["PARTNER"]:
        px, py, _ = boxes["p%d" % position[row["PARTNER"]]]
        assert abs(py - y) < 1, (row, "not in the partner's row")
        between = [n for n, (bx, by, _) in boxes.items() if abs(by - y) < 1 and min(x, px) < bx < max(x, px)]
        assert not between, (row, "others between the partners", between)
        assert any(abs(fy - y) < 1 and min(x, px) < fx < max(x, px) for fx, fy in points.values()), (row, "no point between the partners")
if sys.argv[3] == "three_generations":
    assert len({round(y) for _, y, _ in boxes.values()}) == 4, "not four rows"
PYTHON
done
grep -q 'O\\"NEIL\\\\' signs.dot || fail "the quote and backslash are not escaped: $(grep label signs.dot)"

# The README's picture, and the one left for it.
if [ -n "${E2E_SCREENSHOT_DIR:-}" ]; then
    mkdir -p "$E2E_SCREENSHOT_DIR"
    cp three_generations.png "$E2E_SCREENSHOT_DIR/family_graph.png"
fi
size() { identify -format '%wx%h' "$1"; }
if [ "$(size three_generations.png)" != "$(size "$docs/family_graph.png")" ]; then
    fail "docs/family_graph.png ($(size "$docs/family_graph.png")) is not the picture of tests/converter/sample/three_generations.csv ($(size three_generations.png)): copy screenshots/family_graph.png of the build"
else
    differing=$(compare -metric AE -fuzz 20% three_generations.png "$docs/family_graph.png" null: 2>&1 || true)
    [ "${differing%% *}" -lt 200 ] 2>/dev/null ||
        fail "docs/family_graph.png differs from the picture of three_generations.csv in $differing pixels: copy screenshots/family_graph.png of the build"
fi
finish
