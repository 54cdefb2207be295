#!/usr/bin/env python3
"""Widens a result set to FACTOR times its school records for the benchmarks.

    widen_data_set.py FACTOR TERRITORIES RESULTS_DIR OUT_DIR

New regions take the unused two-digit region codes, in ascending order, and
when those run out the same codes again with a third digit (NNk0000000,
k = 5 to 9, whose districts are NNk and seven digits): no territory of the
file starts with an unused NN, so no code is taken twice. Each new region is
filled with copies of existing districts and their schools under codes with
its prefix (the districts with the most schools to a district-level row
first), while it shows, in every subject's district-level view, no more rows
than the largest region does today. No district is added to an existing
region, so the largest district and the largest region show as many rows as
before. Writes OUT_DIR/territories.tsv and OUT_DIR/results/<CODE>.tsv, the
layout `verktool pack` reads, with a copy of the territory file and of the
set's mark SET beside the results, so that the folder opens as it is in the
viewer (`verk2012 --data OUT_DIR/results`); prints what it reached."""

import collections
import os
import shutil
import sys

COUNTRY = "0000000000"


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    header = lines[0]
    rows = [line.split("\t") for line in lines[1:] if line]
    return header, rows


def write_tsv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(header + "\n")
        for row in rows:
            f.write("\t".join(row) + "\n")


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    factor = int(argv[1])
    territory_header, territories = read_tsv(argv[2])
    results_dir, out_dir = argv[3], argv[4]
    codes = sorted(name[:-4] for name in os.listdir(results_dir) if name.endswith(".tsv"))
    if not codes:
        sys.stderr.write("widen_data_set.py: no result files in %s\n" % results_dir)
        return 1

    used_regions = {t[0][:2] for t in territories}
    free_codes = ["%02d" % c for c in range(1, 100) if "%02d" % c not in used_regions]
    region_prefixes = free_codes + [code + str(k) for k in range(5, 10) for code in free_codes]
    used_ids = {t[0] for t in territories}
    districts = [t for t in territories if t[1] not in ("", COUNTRY)]

    results = {}
    schools_of = {}       # (code, district ID) -> its rows
    types_of = {}         # (code, district ID) -> the school types present
    region_rows = collections.Counter()  # (code, region ID) -> district-level rows
    for code in codes:
        header, rows = read_tsv(os.path.join(results_dir, code + ".tsv"))
        results[code] = (header, rows)
        for row in rows:
            schools_of.setdefault((code, row[0]), []).append(row)
            types = types_of.setdefault((code, row[0]), set())
            if row[3] not in types:
                types.add(row[3])
                region_rows[(code, row[1])] += 1
    def density(district):
        schools = sum(len(schools_of.get((code, district[0]), ())) for code in codes)
        rows = sum(len(types_of.get((code, district[0]), ())) for code in codes)
        return schools / rows if rows else 0.0
    districts = [d for d in sorted(districts, key=density, reverse=True) if density(d) > 0]
    largest = {code: max(n for (c, _), n in region_rows.items() if c == code) for code in codes}
    before = sum(len(rows) for _, rows in results.values())
    target = factor * before

    total = before
    next_district = 0
    added_regions = 0
    for region_code in region_prefixes:
        if total >= target:
            break
        region_id = region_code.ljust(10, "0")
        if region_id in used_ids:
            continue
        used_ids.add(region_id)
        suffix_limit = 10 ** (10 - len(region_code))
        shown = collections.Counter()
        suffixes = set()
        placed = 0
        misses = 0  # districts in a row that did not fit: a full round closes the region
        while total < target and misses < len(districts):
            source = districts[next_district % len(districts)]
            next_district += 1
            need = {code: len(types_of.get((code, source[0]), ())) for code in codes}
            if any(shown[code] + need[code] > largest[code] for code in codes):
                misses += 1
                continue
            misses = 0
            suffix = int(source[0][2:]) % suffix_limit
            while suffix in suffixes or suffix == 0 or "%s%0*d" % (region_code, 10 - len(region_code), suffix) in used_ids:
                suffix = (suffix + 1) % suffix_limit
            suffixes.add(suffix)
            new_id = "%s%0*d" % (region_code, 10 - len(region_code), suffix)
            used_ids.add(new_id)
            territories.append([new_id, region_id, source[2]])
            for code in codes:
                shown[code] += need[code]
                for row in schools_of.get((code, source[0]), ()):
                    results[code][1].append([new_id, region_id] + row[2:])
                    total += 1
            placed += 1
        if placed == 0:
            break
        territories.append([region_id, COUNTRY, "Область %s (копія)" % region_code])
        added_regions += 1

    os.makedirs(os.path.join(out_dir, "results"), exist_ok=True)
    territories.sort(key=lambda t: t[0])
    write_tsv(os.path.join(out_dir, "territories.tsv"), territory_header, territories)
    write_tsv(os.path.join(out_dir, "results", "territories.tsv"), territory_header, territories)
    if os.path.exists(os.path.join(results_dir, "SET")):
        shutil.copyfile(os.path.join(results_dir, "SET"), os.path.join(out_dir, "results", "SET"))
    for code in codes:
        header, rows = results[code]
        write_tsv(os.path.join(out_dir, "results", code + ".tsv"), header, rows)
    print("widened: %d new regions, school records %d -> %d (%.2f times)"
          % (added_regions, before, total, total / before))
    if total < target:
        print("the free region codes ran out before %d times: each new region already shows "
              "as many rows as the largest one may" % factor)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
