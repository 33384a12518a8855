#!/usr/bin/env bash
# The converter's speed on 10 002 cards (1 667 families of six), each
# direction as a whole process (best and median of 15 rounds, or as many as
# the second argument says), beside Debian's
# abook turning the same contacts from vCard into CSV in the same run. Each
# run into a file replaces the file of the run before, as abook's does; the
# imports are also timed into a new file, and every run once more into the
# standard output: the differences are what writing the file and replacing
# it cost.
#   bash tests/benchmarks/converter_benchmark.sh [build folder] [rounds]
# Needs abook (apt-get install abook).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
wandler="$build/dist/WANDLER.EXE"
sample="$build/tests/e2e/converter_sample_file"
command -v abook >/dev/null || { echo "abook is missing: apt-get install abook" >&2; exit 1; }
work=$(mktemp -d /tmp/sippkart-wandler-benchmark-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$sample" "$work/cards.adr" 1667
"$wandler" export --to vcard3 "$work/cards.adr" "$work/cards.vcf"
"$wandler" export --to csv "$work/cards.adr" "$work/cards.csv"
mkdir "$work/home"
python3 - "$wandler" "$work" "$rounds" <<'PYTHON'
import os, subprocess, sys, time
wandler, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
def timed_once(arguments, removed=None):
    if removed and os.path.exists(os.path.join(work, removed)):
        os.remove(os.path.join(work, removed))
    start = time.perf_counter()
    # abook --convert ends with 1 even after writing its whole output.
    subprocess.run(arguments, cwd=work, check=arguments[0] != "abook",
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, HOME=work + "/home"))
    return (time.perf_counter() - start) * 1000
runs = [
    ("export to vCard 3.0", [wandler, "export", "--to", "vcard3", "cards.adr", "out.vcf"]),
    ("  to standard output", [wandler, "export", "--to", "vcard3", "cards.adr", "-"]),
    ("export to CSV", [wandler, "export", "--to", "csv", "cards.adr", "out.csv"]),
    ("  to standard output", [wandler, "export", "--to", "csv", "cards.adr", "-"]),
    ("import from vCard", [wandler, "import", "--from", "vcard", "from-vcard.adr", "cards.vcf"]),
    ("  into a new file", [wandler, "import", "--from", "vcard", "new.adr", "cards.vcf"], "new.adr"),
    ("  to standard output", [wandler, "import", "--from", "vcard", "-", "cards.vcf"]),
    ("import from CSV", [wandler, "import", "--from", "csv", "from-csv.adr", "cards.csv"]),
    ("  into a new file", [wandler, "import", "--from", "csv", "new.adr", "cards.csv"], "new.adr"),
    ("  to standard output", [wandler, "import", "--from", "csv", "-", "cards.csv"]),
    ("vCard -> CSV (import | export)",
     ["sh", "-c", f"'{wandler}' import --from vcard - cards.vcf | '{wandler}' export --to csv - out2.csv"]),
    ("  to standard output",
     ["sh", "-c", f"'{wandler}' import --from vcard - cards.vcf | '{wandler}' export --to csv - -"]),
    ("abook --convert vCard -> CSV",
     ["abook", "--convert", "--informat", "vcard", "--infile", "cards.vcf", "--outformat", "csv",
      "--outfile", "abook.csv"]),
]
print("10002 cards, milliseconds per whole process")
subprocess.run(["abook", "--convert", "--informat", "vcard", "--infile", "cards.vcf", "--outformat",
                "csv", "--outfile", "abook.csv"], cwd=work, env=dict(os.environ, HOME=work + "/home"))
print("  abook wrote", sum(1 for _ in open(work + "/abook.csv", encoding="utf-8")), "rows")
# Round by round, every conversion once a round: a slower spell of the
# machine falls on all of them alike, abook included.
times = [[] for _ in runs]
for _ in range(rounds):
    for (name, arguments, *removed), measured in zip(runs, times):
        measured.append(timed_once(arguments, *removed))
for (name, *_), measured in zip(runs, times):
    measured.sort()
    print(f"  {name:32} best {measured[0]:6.1f}  median {measured[len(measured) // 2]:6.1f}")
PYTHON
