#!/usr/bin/python3
"""Adds source entries for the Debian mirror that apt already uses for bookworm: the deb822
stanzas of sources.list.d with their Types set to deb-src and Suites to bookworm, or else the
one-line "deb" entries of sources.list turned into "deb-src". Prints the file it wrote; exits 1
when apt has no bookworm mirror to copy."""
import glob
import re
import sys

stanzas = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    with open(path) as f:
        for block in re.split(r"\n\s*\n", f.read()):
            fields = {}
            for line in block.splitlines():
                if line.startswith("#") or ":" not in line or line[0].isspace():
                    continue
                key, value = line.split(":", 1)
                fields[key.strip()] = value.strip()
            if "deb" in fields.get("Types", "").split() and "bookworm" in fields.get("Suites", "").split():
                if fields.get("Enabled", "yes") == "no":
                    continue
                fields["Types"] = "deb-src"
                fields["Suites"] = "bookworm"
                stanzas.append("\n".join(f"{k}: {v}" for k, v in fields.items()))

lines = []
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        with open(path) as f:
            for line in f:
                words = line.split()
                if words and words[0] == "deb" and "bookworm" in words:
                    lines.append("deb-src" + line.rstrip()[3:])
    except FileNotFoundError:
        pass

target = "/etc/apt/sources.list.d/orvikit-deb-src"
if stanzas:
    target, text = target + ".sources", "\n\n".join(stanzas)
elif lines:
    target, text = target + ".list", "\n".join(lines)
else:
    sys.exit(1)
with open(target, "w") as f:
    f.write(text + "\n")
print(target)
