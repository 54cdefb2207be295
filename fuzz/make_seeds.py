#!/usr/bin/python3
"""Writes the seed streams of the table-stream fuzzer into fuzz/corpus: a few
records in each version's layout, and every value kind and decimal layout the
reader knows. Run it again after changing it; the seeds are committed."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

STRING, SMALLINT, INTEGER, WORD, BOOLEAN, FLOAT = 1, 2, 3, 4, 5, 6
AUTOINC, BLOB, MEMO, WIDESTRING, LARGEINT, GUID = 12, 13, 14, 20, 21, 22
BCD, FMTBCD, WIDEMEMO, SHORTINT, BYTE = 8, 24, 25, 26, 27


def header(version, count):
    return b"Ver" + struct.pack("<d", version) + struct.pack("<i", count)


def field(size, code, name):
    raw = name.encode("ascii") + b"\0"
    return struct.pack("<iHH", size, code, len(raw)) + raw


def i32(v):
    return struct.pack("<i", v)


def text(cp1251):
    """A string of the presence layout (1.85 up)."""
    return b"\1" + i32(len(cp1251)) + cp1251


def earlier_text(cp1251):
    """A code-1 string of the earlier layout: the count includes a NUL."""
    return i32(len(cp1251) + 1) + cp1251 + b"\0"


def fixed(raw, presence=1):
    return bytes([presence]) + raw


def bcd(digits, scale, negative=False):
    value = bytearray(34)
    value[0] = len(digits)
    value[1] = (0x80 if negative else 0) | scale
    for i, d in enumerate(digits):
        value[2 + i // 2] |= int(d) << (4 if i % 2 == 0 else 0)
    return bytes(value)


NAME = "Барська загальноосвітня школа №1".encode("cp1251")


def school_record(version):
    """ID, ParentID, SCName, ScTypeID, C1Per..C10Per, C in the version's layout."""
    if version >= 1.85:
        strings = text(b"0520200000") + text(b"0500000000") + text(NAME)
    else:
        strings = earlier_text(b"0520200000") + earlier_text(b"0500000000") + earlier_text(NAME)
    out = strings + fixed(i32(1))
    for k in range(10):
        out += fixed(bcd("0" * 26 + "%06d" % (k * 91234 % 1000000), 4))
    return out + fixed(i32(12))


def school_fields(version):
    size = 11 if version < 1.905 else 10  # code 1 counted its NUL before 1.905
    fields = [field(size, STRING, "ID"), field(size, STRING, "ParentID"), field(256 if version < 1.905 else 255, STRING, "SCName"),
              field(4, INTEGER, "ScTypeID")]
    fields += [field(34, BCD, "C%dPer" % k) for k in range(1, 11)]
    return fields + [field(4, INTEGER, "C")]


def school_stream(version, records=3):
    fields = school_fields(version)
    body = b"".join(fields) + school_record(version) * records
    return header(version, len(fields)) + body


def no_header_stream():
    fields = [field(11, STRING, "ID"), field(4, INTEGER, "ScTypeID"), field(4, INTEGER, "C")]
    rec = earlier_text(b"0520200000") + i32(3) + i32(25)
    return i32(len(fields)) + b"".join(fields) + rec * 3 + i32(1) + i32(9) + i32(1)


def small_integers():
    fields = [field(2, SMALLINT, "ScTypeID"), field(2, WORD, "C"), field(1, SHORTINT, "C1Per"),
              field(1, BYTE, "ID"), field(4, AUTOINC, "Extra"), field(8, LARGEINT, "Big"),
              field(2, BOOLEAN, "Flag"), field(8, FLOAT, "F")]
    rec = (fixed(struct.pack("<h", -7)) + fixed(struct.pack("<H", 65535)) + fixed(struct.pack("<b", -128))
           + fixed(b"\xff") + fixed(i32(2**31 - 1)) + fixed(struct.pack("<q", -1)) + fixed(b"\1\0")
           + fixed(struct.pack("<d", 1.5)))
    nulls = b"".join(fixed(b"\0" * size, presence) for size, presence in
                     ((2, 0), (2, 2), (1, 0), (1, 0), (4, 0), (8, 0), (2, 0), (8, 0)))
    return header(1.91, len(fields)) + b"".join(fields) + rec + nulls + rec


def wide_text():
    fields = [field(255, WIDESTRING, "SCName"), field(10, WIDESTRING, "ID"), field(38, GUID, "Guid")]
    name = "Ліцей «Ґрунт» №7".encode("utf-16-le")
    rec = (b"\1" + i32(len(name) // 2) + name + b"\1" + i32(3) + "A\0B".encode("utf-16-le")
           + text(b"{00000000-0000-0000-0000-000000000000}"))
    return header(1.91, len(fields)) + b"".join(fields) + rec + b"\0\0\0" + rec


def earlier_wide_text(version):
    fields = [field(255, WIDESTRING, "SCName"), field(4, INTEGER, "C")]
    name = "Гімназія".encode("utf-16-le")
    rec = i32(len(name) // 2 + 1) + b"\xee" + name + b"\0\0" + fixed(i32(5))
    empty = i32(1) + fixed(i32(6))
    return header(version, len(fields)) + b"".join(fields) + rec + empty + rec


def blobs():
    fields = [field(0, BLOB, "Pic"), field(0, MEMO, "SCName"), field(0, WIDEMEMO, "Notes"), field(10, STRING, "ID")]
    rec = i32(4) + b"\x89PNG" + i32(0) + i32(6) + "ab".encode("utf-16-le") + b"\0\0" + text(b"0520200000")
    return header(1.91, len(fields)) + b"".join(fields) + rec * 2


def decimals():
    fields = [field(34, FMTBCD, "C%dPer" % k) for k in range(1, 11)] + [field(34, BCD, "C")]
    values = [
        bcd("0000000000", 2),                       # zero as written
        bcd("41666666666666", 12),                 # district share
        bcd("390625", 5),                          # exactly half
        bcd("501", 7, negative=True),              # scale beyond precision
        bcd("9", 63),                              # the largest scale
        bcd("9" * 64, 4),                          # beyond 64 bits
        bcd("1" + "0" * 63, 0),                    # 64 digits
        bytes([2, 0x41, 0x11]) + b"\0" * 31,       # special flag
        bytes([65, 0, 0x11]) + b"\0" * 31,         # precision above 64
        bytes([2, 1, 0x1A]) + b"\0" * 31,          # bad nibble
        bcd("0" * 28 + "065217", 4),               # school share
    ]
    rec = b"".join(fixed(v) for v in values)
    return header(1.91, len(fields)) + b"".join(fields) + rec + fixed(bcd("5", 5), 0) * 11


SEEDS = {
    "version-0-no-header": no_header_stream(),
    "version-1.0": school_stream(1.0),
    "version-1.5": school_stream(1.5),
    "version-1.85": school_stream(1.85),
    "version-1.9": school_stream(1.9),
    "version-1.905": school_stream(1.905),
    "version-1.91": school_stream(1.91),
    "small-integers": small_integers(),
    "wide-text": wide_text(),
    "wide-text-earlier": earlier_wide_text(1.5),
    "blobs": blobs(),
    "decimals": decimals(),
}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
