#!/usr/bin/env bash
# The converter's speed on 901 cards (the most the program enters; 150
# families of six and a man on his own) and on 10 002 cards (1 667 families),
# each direction as a whole process (best and median of 15 rounds, or as many
# as the second argument says), beside
# Debian's abook turning the same contacts from vCard into CSV in the same
# run. Each run into a file replaces the file of the run before; the imports
# are also timed into a new file, and every run once more into the standard
# output: the differences are what writing the file and replacing it cost.
# abook writes no file that exists, so its output is removed before each of
# its runs (untimed).
#   bash tests/benchmarks/converter_benchmark.sh [build folder] [rounds]
# Installs abook (a Debian package) when it is missing.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
wandler="$build/dist/WANDLER.EXE"
sample="$build/tests/e2e/converter_sample_file"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/install_packages.sh"
install_missing_packages abook
work=$(mktemp -d /tmp/sippkart-wandler-benchmark-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Each size in a folder of its own: FOLDER FAMILIES CARDS.
for size in "901 151 901" "10002 1667 10002"; do
    read -r folder families cards <<<"$size"
    mkdir -p "$work/$folder/home"
    "$sample" "$work/$folder/cards.adr" "$families" "$cards"
    "$wandler" export --to vcard3 "$work/$folder/cards.adr" "$work/$folder/cards.vcf"
    "$wandler" export --to csv "$work/$folder/cards.adr" "$work/$folder/cards.csv"
done
python3 - "$wandler" "$work" "$rounds" <<'PYTHON'
import os, subprocess, sys, time
wandler, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
sizes = ["901", "10002"]
def timed_once(folder, arguments, removed=None):
    if removed and os.path.exists(os.path.join(folder, removed)):
        os.remove(os.path.join(folder, removed))
    start = time.perf_counter()
    subprocess.run(arguments, cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, HOME=folder + "/home"))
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
    ("vCard -> CSV (convert)", [wandler, "convert", "--from", "vcard", "--to", "csv", "cards.vcf",
                                "out3.csv"]),
    ("  to standard output", [wandler, "convert", "--from", "vcard", "--to", "csv", "cards.vcf", "-"]),
    ("vCard -> CSV (import | export)",
     ["sh", "-c", f"'{wandler}' import --from vcard - cards.vcf | '{wandler}' export --to csv - out2.csv"]),
    ("  to standard output",
     ["sh", "-c", f"'{wandler}' import --from vcard - cards.vcf | '{wandler}' export --to csv - -"]),
    ("abook --convert vCard -> CSV",
     ["abook", "--convert", "--informat", "vcard", "--infile", "cards.vcf", "--outformat", "csv",
      "--outfile", "abook.csv"], "abook.csv"),
]
for size in sizes:
    folder = os.path.join(work, size)
    subprocess.run(["abook", "--convert", "--informat", "vcard", "--infile", "cards.vcf",
                    "--outformat", "csv", "--outfile", "abook.csv"], cwd=folder, check=True,
                   env=dict(os.environ, HOME=folder + "/home"))
    rows = sum(1 for _ in open(folder + "/abook.csv", encoding="utf-8"))
    print(f"{size} cards: abook wrote {rows} rows")
# Round by round, every conversion of both sizes once a round: a slower spell
# of the machine falls on all of them alike, abook included.
times = {size: [[] for _ in runs] for size in sizes}
for _ in range(rounds):
    for size in sizes:
        folder = os.path.join(work, size)
        for (name, arguments, *removed), measured in zip(runs, times[size]):
            measured.append(timed_once(folder, arguments, *removed))
for size in sizes:
    print(f"{size} cards, milliseconds per whole process")
    for (name, *_), measured in zip(runs, times[size]):
        measured.sort()
        print(f"  {name:32} best {measured[0]:6.1f}  median {measured[len(measured) // 2]:6.1f}")
PYTHON
