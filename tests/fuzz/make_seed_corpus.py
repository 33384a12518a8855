#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into corpus/<target>/.

Usage: make_seed_corpus.py DIST_DIR WANDLER SAMPLE_FILE_PROGRAM
DIST_DIR holds the built SIPPKART.ICN and SIPPKART.DOC; WANDLER and the
sample file program (tests/converter/sample) give the converter's seeds.
The seeds are committed; run this again only to make them anew."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
# The card record's texts: capacities in record order.
CAPACITIES = [15, 15, 1, 15, 15, 15, 20, 10, 10, 20, 20, 15, 5, 27, 27, 20, 20, 45]
FIELDS = ["salutation", "name", "sex", "firstName", "birthName", "title", "profession",
          "bornOn", "diedOn", "bornIn", "diedIn", "country", "postcode", "town", "street",
          "phone", "fax", "remark"]


def record(card_id, slots=None, length_bytes=None, **texts):
    """One 345-byte card record; slots default to the card's own id (empty)."""
    out = struct.pack("<h", card_id)
    for field, capacity in zip(FIELDS, CAPACITIES):
        text = texts.get(field, "").encode("cp437")[:capacity]
        length = (length_bytes or {}).get(field, len(text))
        out += bytes([length]) + text + b"\0" * (capacity - len(text))
    slots = slots if slots is not None else [card_id] * 5
    out += struct.pack("<5h", *slots)
    assert len(out) == 345
    return out


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp437"))


def address_files():
    t = "address_file_fuzzer"
    write(t, "empty", b"")
    write(t, "one_card", record(1, name="MÜLLER", firstName="HANS", sex="M"))
    # partner 1-2, children 3 and 4 in a ring, 5 the father of 1
    family = (record(1, [2, 1, 3, 5, 1], name="MÜLLER", firstName="HANS", sex="M",
                     bornOn="12.05.1960") +
              record(2, [1, 2, 3, 2, 2], name="MÜLLER", firstName="ANNA", sex="W") +
              record(3, [3, 4, 3, 1, 2], name="MÜLLER", firstName="KARL", sex="M") +
              record(4, [4, 3, 4, 1, 2], name="MÜLLER", firstName="EVA", sex="W") +
              record(5, [5, 5, 1, 5, 5], name="MÜLLER", firstName="OTTO", sex="M"))
    write(t, "family", family)
    # a ring that does not close, slots naming no card, negative ids, ids out of place
    write(t, "broken_links",
          record(1, [9, 2, -3, 32767, 0], name="A") + record(7, [1, 3, 1, 1, -32768], name="B") +
          record(3, [3, 1, 3, 3, 3], name="C") + record(-1, [1, 1, 1, 1, 1], name="D"))
    # a card that is its own partner and a sibling ring of one
    write(t, "self_links", record(1, [1, 1, 1, 1, 1]) + record(2, [2, 2, 2, 2, 2]))
    # length bytes above the capacities, and a file that ends inside a record
    write(t, "long_lengths", record(1, name="LANG", length_bytes={f: 255 for f in FIELDS}))
    write(t, "short_last_record", family + b"\x06\x00" + b"X" * 10)


def icon_files(dist):
    t = "icon_file_fuzzer"
    with open(os.path.join(dist, "SIPPKART.ICN"), "rb") as f:
        icons = f.read()
    write(t, "three_icons", icons[:3 * 459])
    write(t, "empty", b"")
    write(t, "short_last_record", icons[:459] + icons[459:700])
    odd = bytearray(icons[:459])
    odd[0] = 200  # a length byte above the name's 8 characters
    write(t, "long_name_length", bytes(odd))
    write(t, "one_pixel_record", bytes([2]) + b"OK" + b"\0" * 6 + bytes(range(256))[:450])


def manuals(dist):
    t = "manual_fuzzer"
    with open(os.path.join(dist, "SIPPKART.DOC"), "rb") as f:
        manual = f.read()
    write(t, "first_lines", b"\r\n".join(manual.split(b"\r\n")[:40]))
    write(t, "empty", b"")
    write(t, "long_lines", b"X" * 200 + b"\r\n" + b"Y" * 80 + b"\r\n" + b"Z" * 79)
    write(t, "line_ends", b"LF ONLY\nCR ONLY\rBOTH\r\n\r\n\n\rLAST WITHOUT END")
    write(t, "end_of_text_mark", b"BEFORE\r\n\x1aAFTER\r\n")
    write(t, "high_bytes", bytes(range(128, 256)) + b"\r\n" + b"\x00\x07\x08\x09\x0c\x1b")


def text_rules():
    t = "text_rules_fuzzer"
    for i, text in enumerate(["12.05.1960", "1.5.60", "12 MAI 1960", "3 march 1999", "31.02.2000",
                              "29.2.1900", "$1F.1.1999", "-5.13.2000", "01.01.32767", "0.0.0",
                              "99999999999", "MÜLLER", "3,14", "12.5", "A1B2", "ß/{|}~",
                              "äöüßÄÖÜ"]):
        write(t, "text%02d" % i, text.encode("cp437"))
    write(t, "all_bytes", bytes(range(256)))


def dos_paths():
    t = "dos_path_fuzzer"
    paths = [
        b"C:\\ADRESSEN\\FAMILIE",
        b"..\\..\\..\\outside\\SECRET",
        b"C:\\..\\..\\outside\\",
        b"D:\\ARCHIV\\..\\..\\c\\FAMILIE",
        b"C:\\INNEN\\OBEN\\..\\..\\..",
        b"C:\\ADRESSEN\\OBEN\\ADRESSEN\\VERWEIS",
        b"C:\\ADRESSEN\\OBEN\\INNEN\\OBEN\\",
        b"C:\\LEER\\DATEI",
        b"C:\\\x9anterordner\\Tief\\..\\NEU",
        b"C:\\ADRESSEN\\M\x81LLER.ADR",
        b"c:/adressen/../../outside/SECRET",
        b"C:\\ADRESSEN\n..\\..\\outside",
        b"D:\\ARCHIV\n..\\c-d\\..\\..\\c\\FAMILIE",
        b"Q:\\X",
        b"C:*.*",
        b"C:\\ADRESSEN\\*.ADR",
        b"C:\\\xff\xfe\\\x00\\..",
        b"\\\\\\..\\.\\ADRESSEN\\.\\",
        b"\xe1:\\X",
    ]
    for i, path in enumerate(paths):
        write(t, "path%02d" % i, path)


def contacts(wandler, sample_program):
    with tempfile.TemporaryDirectory() as work:
        book = os.path.join(work, "book.adr")
        subprocess.run([sample_program, book], check=True)

        def export(form):
            out = os.path.join(work, "out")
            subprocess.run([wandler, "export", "--to", form, book, out], check=True)
            with open(out, "rb") as f:
                return f.read()

        v3, v4, csv = export("vcard3"), export("vcard4"), export("csv")
    t = "vcard_import_fuzzer"
    write(t, "family_v3", v3)
    write(t, "family_v4", v4)
    write(t, "folded_v21", b"BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xc3\xbcller;Hans\r\n"
                           b"NOTE:a long\r\n  folded note\r\nTEL;HOME;VOICE:123\r\n"
                           b"EMAIL:x@y\r\nEND:VCARD\r\n")
    write(t, "quoted_types", b"\xef\xbb\xbfBEGIN:VCARD\nVERSION:4.0\nFN:Ann\n"
                             b"RELATED;TYPE=\"spouse,child\":urn:uuid:x\n"
                             b"BDAY;VALUE=DATE:19600512\nEND:VCARD\n")
    write(t, "no_end", b"BEGIN:VCARD\nVERSION:3.0\nN:A;B\n")
    t = "csv_import_fuzzer"
    write(t, "family_comma", b"," + csv)
    write(t, "family_semicolon", b";" + csv.replace(b",", b";"))
    write(t, "quotes", b",NAME,VORNAME,REM\r\n\"A\"\"B\",\"C\r\nD\",\"x\"y\r\n")
    write(t, "few_columns", b",name,unbekannt\nMEIER,1\nSCHULZE\n")
    write(t, "relations", b",ID,NAME,PARTNER,GESCHW,KIND,VATER,MUTTER\n"
                          b"1,A,2,3,4,9,1\n2,B,1,,,,\n3,C,,1,,2,\n4,D,,,,1,2\n")


def main():
    dist, wandler, sample_program = sys.argv[1:4]
    shutil.rmtree(CORPUS, ignore_errors=True)
    address_files()
    icon_files(dist)
    manuals(dist)
    text_rules()
    dos_paths()
    contacts(wandler, sample_program)


if __name__ == "__main__":
    main()
