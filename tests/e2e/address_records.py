"""Address-file records for the end-to-end tests, written independently of the
program: 345 bytes a card, a length byte before each text field's capacity,
16-bit little-endian numbers, code page 437 texts."""
import struct

FIELDS = [("salutation", 15), ("name", 15), ("sex", 1), ("firstName", 15), ("birthName", 15),
          ("title", 15), ("profession", 20), ("bornOn", 10), ("diedOn", 10), ("bornIn", 20),
          ("diedIn", 20), ("country", 15), ("postcode", 5), ("town", 27), ("street", 27),
          ("phone", 20), ("fax", 20), ("remark", 45)]


def record(card_id, **values):
    """The record of a card with the given texts and no relations."""
    data = struct.pack("<h", card_id)
    for field, capacity in FIELDS:
        text = values.get(field, "").encode("cp437")
        data += bytes([len(text)]) + text.ljust(capacity, b"\0")
    return data + struct.pack("<5h", *([card_id] * 5))
