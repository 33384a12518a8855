#!/usr/bin/env bash
# The birthday calendar and the family graph on one family of 901 cards (the
# most the program enters) and of 300, as whole processes (best and median of
# 15 rounds): WANDLER.EXE export --to ical and --to dot into a file, the
# vCard 4.0 export beside them, and Debian's dot drawing the graph as SVG and
# as PNG. The family is tests/converter/sample/large_family.py's.
#   bash tests/benchmarks/family_exports_benchmark.sh [build folder]
# Needs graphviz (apt-get install graphviz).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
wandler="$build/dist/WANDLER.EXE"
samples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../converter/sample" && pwd)"
command -v dot >/dev/null || { echo "dot is missing: apt-get install graphviz" >&2; exit 1; }
work=$(mktemp -d /tmp/sippkart-family-benchmark-XXXXXX)
trap 'rm -rf "$work"' EXIT
for cards in 901 300; do
    /usr/bin/python3 "$samples/large_family.py" "$work/family$cards.csv" $cards
    "$wandler" import --from csv "$work/family$cards.adr" "$work/family$cards.csv" 2>/dev/null
    "$wandler" export --to dot "$work/family$cards.adr" "$work/family$cards.dot"
done
/usr/bin/python3 - "$wandler" "$work" <<'PYTHON'
import subprocess, sys, time
wandler, work = sys.argv[1], sys.argv[2]
def timed_once(arguments):
    start = time.perf_counter()
    subprocess.run(arguments, cwd=work, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000
for cards in (901, 300):
    runs = [
        ("export --to ical", [wandler, "export", "--to", "ical", f"family{cards}.adr", "out.ics"]),
        ("export --to dot", [wandler, "export", "--to", "dot", f"family{cards}.adr", "out.dot"]),
        ("export --to vcard4", [wandler, "export", "--to", "vcard4", f"family{cards}.adr", "out.vcf"]),
        ("dot -Tsvg", ["dot", "-Tsvg", f"family{cards}.dot", "-o", "out.svg"]),
        ("dot -Tpng", ["dot", "-Tpng", f"family{cards}.dot", "-o", "out.png"]),
    ]
    # Round by round, every run once a round: a slower spell of the machine
    # falls on all of them alike.
    times = [[] for _ in runs]
    for _ in range(15):
        for (_, arguments), measured in zip(runs, times):
            measured.append(timed_once(arguments))
    print(f"{cards} cards, milliseconds per whole process")
    for (name, _), measured in zip(runs, times):
        measured.sort()
        print(f"  {name:20} best {measured[0]:7.1f}  median {measured[len(measured) // 2]:7.1f}")
PYTHON
