#!/usr/bin/python3
"""Checks the README's figures of the browser version's files against a build's listing
(orvikit-files.json, which the web build writes with each file's bytes, gzip -9 and brotli
sizes): every row of the table of files a host serves (a row's bytes are the sums over the
files it names), that the table names every file of the listing, the totals in MB of the
paragraph under it and of the twins' package, and the KB of the font the build cuts, before
and after (the checkout's assets/ against the site's pack/). With --write the README's figures are set from
the listing instead.

Usage: readme_sizes.py [--write] [README [SITE]] (default: the checkout's README.md and
build/web). Exits 1 naming each figure that differs from the build."""
import argparse
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
COLUMNS = ("bytes", "gz", "br")
ROW = re.compile(r"^\| (`orvikit[^|]*) \| ([^|]*) \| ([\d,]+) \| ([\d,]+) \| ([\d,]+) \|$", re.M)
TOTALS = re.compile(r"Without the twins that is ([\d.]+) MB, or ([\d.]+) MB sent with gzip and ([\d.]+) MB"
                    r"\s+with brotli; with them\s+([\d.]+), ([\d.]+) and ([\d.]+) MB")
TWINS = re.compile(r"The twins' package, ([\d.]+) MB")
FONT_CUT = re.compile(r"\(the text field's, (\d+) KB with every script of its source\) is cut by"
                      r"\s+`tools/web/font_cut.py`.*?phone keyboards type \((\d+) KB\)", re.S)


def row_files(cell):
    """The files a table cell names: `orvikit-title.data`, `.js` is orvikit-title.data and
    orvikit-title.js."""
    names = []
    for token in re.findall(r"`([^`]+)`", cell):
        if token.startswith(".") and names:
            token = os.path.splitext(names[-1])[0] + token
        names.append(token)
    return names


def sizes(listing, names):
    return [sum(listing[n].get(c, listing[n]["bytes"]) for n in names) for c in COLUMNS]


def megabytes(n):
    return f"{n / 1e6:.1f}"


def cut_fonts(pack, site_pack):
    """(bytes in the pack, bytes in the site's pack) of each font that the web build cuts."""
    cut = []
    for name in sorted(os.listdir(site_pack)) if os.path.isdir(site_pack) else []:
        whole, kept = os.path.join(pack, name), os.path.join(site_pack, name)
        if name.endswith((".ttf", ".otf")) and os.path.exists(whole):
            if os.path.getsize(whole) != os.path.getsize(kept):
                cut.append((os.path.getsize(whole), os.path.getsize(kept)))
    return cut


def check(text, listing, fonts):
    """The README text with its figures from the listing, and (message, whether --write sets it)
    for each figure that differed or could not be found."""
    faults = []
    seen = set()

    def fix_row(m):
        names = row_files(m.group(1))
        seen.update(names)
        missing = [n for n in names if n not in listing]
        if missing:
            faults.append((f"the table names {', '.join(missing)}, which the build does not make", False))
            return m.group(0)
        want = [f"{v:,}" for v in sizes(listing, names)]
        for column, have, new in zip(("bytes", "gzip -9", "brotli"), m.group(3, 4, 5), want):
            if have != new:
                faults.append((f"{', '.join(names)}: {column} {have} in the README, {new} in the build", True))
        return f"| {m.group(1)} | {m.group(2)} | " + " | ".join(want) + " |"

    text = ROW.sub(fix_row, text)
    if not seen:
        faults.append(("no table of the browser's files", False))
    for name in sorted(set(listing) - seen):
        faults.append((f"{name} is in the build but not in the table", False))

    without = sizes(listing, [n for n in listing if "-twins." not in n])
    whole = sizes(listing, list(listing))
    twins = sizes(listing, [n for n in listing if "-twins." in n])
    # The README tells of the font cut the most, the text field's; the others only lose their
    # shaping tables.
    if not fonts:
        faults.append(("the build cuts no font, where the README tells of one", False))
    font = [f"{round(v / 1000)}" for v in max(fonts)] if fonts else []
    for pattern, want in ((TOTALS, [megabytes(v) for v in without + whole]), (TWINS, [megabytes(twins[0])]),
                          (FONT_CUT, font)):
        m = pattern.search(text)
        if not m:
            faults.append((f"no sentence of the form {pattern.pattern!r}", False))
            continue
        if not want:
            continue
        for have, new in zip(m.groups(), want):
            if have != new:
                unit = "KB" if pattern is FONT_CUT else "MB"
                faults.append((f"'{' '.join(m.group(0).split())}': {have} {unit} in the README, {new} {unit} "
                               "in the build", True))
        pieces, last = [], m.start()
        for k, new in enumerate(want, 1):
            pieces += [text[last:m.start(k)], new]
            last = m.end(k)
        text = text[:m.start()] + "".join(pieces) + text[last:]
    return text, faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write", action="store_true", help="set the README's figures from the build")
    parser.add_argument("readme", nargs="?", default=os.path.join(ROOT, "README.md"))
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web"))
    args = parser.parse_args(argv[1:])
    listing_path = os.path.join(args.site, "orvikit-files.json")
    try:
        with open(listing_path, encoding="utf-8") as f:
            listing = json.load(f)
        with open(args.readme, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        print(f"readme_sizes: {e.filename}: {e.strerror}; build the web preset first", file=sys.stderr)
        return 2
    fonts = cut_fonts(os.path.join(os.path.dirname(os.path.abspath(args.readme)), "assets"),
                      os.path.join(args.site, "pack"))
    fixed, faults = check(text, listing, fonts)
    if args.write:
        if fixed != text:
            with open(args.readme, "w", encoding="utf-8") as f:
                f.write(fixed)
        print(f"readme_sizes: {sum(fixable for _, fixable in faults)} figure(s) of {args.readme} set from the build")
        faults = [(message, fixable) for message, fixable in faults if not fixable]
    for message, _ in faults:
        print(f"readme_sizes: {message}", file=sys.stderr)
    if faults:
        print(f"readme_sizes: {len(faults)} figure(s) differ from the build"
              + ("" if args.write else "; tools/web/readme_sizes.py --write sets those it can"), file=sys.stderr)
        return 1
    if args.write:
        return 0
    print(f"readme_sizes: the README's sizes of {len(listing)} files are the build's")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
