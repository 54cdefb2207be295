#!/usr/bin/python3
"""Extracts the settlements of every rayon from the KOATUU classifier file
(TE,NP,NU) into data/settlements.tsv: ID, Kind, Name.

Kind: "council" for a village or settlement council heading (Name is the
council's adjective, e.g. "Балківська"), "town" for a city or urban-type
settlement of rayon subordination. Villages without a council of their own
are left out: a school of the final grades stands in a council's centre. Only units of rayons (code AA2CC...) are kept; names are given
in the capitalisation of the territory file.

usage: extract-settlements.py KOATUU.csv > data/settlements.tsv
"""
import csv
import re
import sys


def proper(name: str) -> str:
    out = []
    start = True
    for ch in name.lower():
        out.append(ch.upper() if start else ch)
        start = ch in " -"
    return "".join(out)


def main() -> None:
    rows = []
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        reader = csv.reader(f)
        next(reader)
        for te, np, nu in reader:
            code = te.zfill(10)
            if code[2] != "2" or code[3:5] == "00" or code[5:] == "00000":
                continue
            np = np.strip().replace("C", "С")
            if np == "" and "/" in nu and code[5] in "58" and code[8:] == "00":
                rows.append((code, "council", proper(nu.split("/")[0].strip())))
            elif np in ("М", "Т"):
                rows.append((code, "town", proper(nu.strip())))
    rows.sort()
    out = sys.stdout
    out.write("ID\tKind\tName\n")
    for code, kind, name in rows:
        if re.search(r"[\t\n]", name):
            continue
        out.write(f"{code}\t{kind}\t{name}\n")


if __name__ == "__main__":
    main()
