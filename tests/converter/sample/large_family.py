"""Writes a CSV of one large family for the converter's tests and benchmarks:
a couple, their descendants generation by generation (one to three children
per couple, two of three children with a partner from outside and children
of their own), until CARDS cards.
    python3 large_family.py OUT.csv [CARDS]   (300 unless told)
The same CARDS give the same file."""
import csv
import random
import sys

COLUMNS = ["ID", "VORNAME", "NAME", "GESCHL", "GEBOREN AM", "GESTORBEN AM",
           "PARTNER", "GESCHW", "KIND", "VATER", "MUTTER"]
MEN = ["HANS", "KARL", "OTTO", "PETER", "JÜRGEN", "KLAUS", "TIM", "JONAS", "PAUL", "MAX"]
WOMEN = ["ANNA", "ERNA", "HILDE", "PETRA", "LISA", "SOPHIE", "MIA", "EMMA", "LENA", "GRETA"]
NAMES = ["MÜLLER", "SCHMIDT", "BECKER", "WAGNER", "WEBER", "KRAUSE", "KÖHLER", "BÖHM"]


def main():
    out, wanted = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 300
    chance = random.Random(wanted)
    cards = []

    def card(sex, name, year):
        cards.append({"ID": len(cards) + 1, "GESCHL": sex, "NAME": name,
                      "VORNAME": chance.choice(MEN if sex == "M" else WOMEN),
                      "GEBOREN AM": "%02d.%02d.%d" % (chance.randint(1, 28), chance.randint(1, 12), year),
                      "GESTORBEN AM": "", "PARTNER": "", "GESCHW": "", "KIND": "", "VATER": "",
                      "MUTTER": ""})
        return cards[-1]

    def marry(person):
        partner = card("W" if person["GESCHL"] == "M" else "M", chance.choice(NAMES),
                       int(person["GEBOREN AM"][6:]) + chance.randint(-3, 3))
        person["PARTNER"], partner["PARTNER"] = partner["ID"], person["ID"]
        return partner

    first = card("M", "MÜLLER", 1780)
    first["GESTORBEN AM"] = "01.01.1850"
    couples = [(first, marry(first))]
    while len(cards) < wanted and couples:
        next_couples = []
        for a, b in couples:
            father, mother = (a, b) if a["GESCHL"] == "M" else (b, a)
            children = []
            for _ in range(chance.randint(1, 3)):
                if len(cards) >= wanted:
                    break
                child = card(chance.choice("MW"), father["NAME"],
                             int(mother["GEBOREN AM"][6:]) + chance.randint(20, 32))
                child["VATER"], child["MUTTER"] = father["ID"], mother["ID"]
                children.append(child)
            for i, child in enumerate(children):
                if len(children) > 1:
                    child["GESCHW"] = children[(i + 1) % len(children)]["ID"]
            if children:
                father["KIND"] = mother["KIND"] = children[0]["ID"]
            for child in children:
                if len(cards) < wanted and chance.random() < 2 / 3:
                    next_couples.append((child, marry(child)))
        couples = next_couples
    with open(out, "w", encoding="utf-8", newline="") as f:
        writer = csv.DictWriter(f, COLUMNS, lineterminator="\r\n")
        writer.writeheader()
        writer.writerows(cards)


main()
