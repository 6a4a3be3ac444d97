#!/usr/bin/python3
"""Builds data/ngc.dat and data/names.dat from OpenNGC.

ngc.dat holds one 21-byte record per NGC and IC number (duplicate and
non-existent entries and the lettered sub-components dropped):
  int16 number, uint8 catalogue (1 NGC, 0 IC), float RA deg, float Dec deg (J2000),
  uint8 object type code (TYPES below, 1-based; 0 other),
  float V magnitude (B when V is unknown, 99 when both are),
  float major axis in arc minutes (0 unknown),
  uint8 Messier number (0 none).
names.dat names every Messier object that has an NGC or IC number ("M 42" plus
its common name) and every other object that has a common name.
"""
import csv
import os
import re
import struct

import skycommon as sc

TYPES = ["*", "**", "*Ass", "OCl", "GCl", "Cl+N", "G", "GPair", "GTrpl", "GGroup", "PN",
         "HII", "DrkN", "EmN", "Neb", "RfN", "SNR", "Nova", "Other"]
NAME_WIDTH = 35


def rows():
    path = os.path.join(sc.SOURCES, "openngc", "NGC.csv")
    with open(path, encoding="utf-8") as f:
        yield from csv.DictReader(f, delimiter=";")


def common_name(row):
    names = [n.strip() for n in (row["Common names"] or "").split(",") if n.strip()]
    # prefer an English name ("Wild Duck Cluster" over "Amas de l'Ecu de Sobieski")
    english = [n for n in names if re.search(r"\b(Nebula|Cluster|Galaxy|Galaxies)\b", n)]
    names = english + names
    return sc.ascii_name(names[0]) if names else ""


def main():
    sc.ensure_dirs()
    records = {}
    dropped = 0
    for row in rows():
        m = re.fullmatch(r"(NGC|IC)(\d{4})", row["Name"])
        if not m or row["Type"] in ("Dup", "NonEx") or not row["RA"]:
            dropped += 1
            continue
        key = (m.group(1), int(m.group(2)))
        if key in records:
            continue
        mag = row["V-Mag"] or row["B-Mag"]
        records[key] = {
            "ra": sc.sexagesimal_ra(row["RA"]),
            "dec": sc.sexagesimal_dec(row["Dec"]),
            "type": TYPES.index(row["Type"]) + 1 if row["Type"] in TYPES else 0,
            "mag": float(mag) if mag else 99.0,
            "size": float(row["MajAx"]) if row["MajAx"] else 0.0,
            "messier": int(row["M"]) if row["M"] else 0,
            "name": common_name(row),
        }
    out = bytearray()
    for (cat, num), r in sorted(records.items(), key=lambda kv: (kv[0][0] != "NGC", kv[0][1])):
        out += struct.pack("<hBffBffB", num, 1 if cat == "NGC" else 0, r["ra"], r["dec"],
                           r["type"], r["mag"], r["size"], r["messier"])
    assert len(out) == 21 * len(records)
    sc.write_atomic(os.path.join(sc.DATA, "ngc.dat"), bytes(out))

    lines = []
    messier = set()
    for (cat, num), r in sorted(records.items(), key=lambda kv: (kv[1]["messier"] == 0, kv[1]["messier"], kv[0])):
        label = r["name"]
        if r["messier"]:
            messier.add(r["messier"])
            label = "M%d" % r["messier"] + (" " + r["name"] if r["name"] else "")
        if not label:
            continue
        label = label[:NAME_WIDTH].rstrip()
        lines.append("%-*s %s%5d" % (NAME_WIDTH, label, "I" if cat == "IC" else "N", num))
    sc.write_atomic(os.path.join(sc.DATA, "names.dat"), ("\n".join(lines) + "\n").encode("ascii"))
    print("ngc.dat: %d objects (%d NGC, %d IC; %d rows dropped); names.dat: %d names, Messier %d of 110 (missing %s)"
          % (len(records), sum(1 for k in records if k[0] == "NGC"), sum(1 for k in records if k[0] == "IC"),
             dropped, len(lines), len(messier), sorted(set(range(1, 111)) - messier)))


if __name__ == "__main__":
    main()
