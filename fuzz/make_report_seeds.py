#!/usr/bin/env python3
"""Writes the seed inputs of the report fuzz target into a folder: the example analysis as one
input (common file, a form feed, then the data file, which the common file names by the name the
fuzz target gives it) and the common file alone. Bytes are copied as they are (CR LF kept).

  make_report_seeds.py DATA_FOLDER OUT_FOLDER
"""
import os
import re
import sys


def main():
    data, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(data, "EXAMPLE.KVT"), "rb") as f:
        common = f.read()
    with open(os.path.join(data, "EXAMPLE.HX4"), "rb") as f:
        analysis = f.read()
    common, n = re.subn(rb"(?m)^File=[^\r\n]*", b"File=DATA.HX4", common, count=1)
    if n != 1:
        sys.exit("EXAMPLE.KVT names no data file")
    seeds = {"example": common + b"\f" + analysis, "example-common-only": common}
    for name, content in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
