#!/usr/bin/python3
"""The browser's copy of the asset pack, with its pictures in WebP: every PNG and JPEG of the pack
is stored as WebP under its own file name (the decoder tells the format by the content), the
other files as they are; the twins at twice the size in the pack's 2x/ folder alike, into 2x/
of OUT-DIR, and the read-aloud phrases of voice/ into voice/. Per picture: lossless where the picture is flat colour (at most 256
colours) or where lossless is smaller; else lossy at the lowest quality whose colour keeps at
least 38 dB PSNR against the source, the alpha channel kept exact either way. Writes one line per
picture to the report: file, kind, quality, PSNR, source bytes, WebP bytes.
Usage: webp_pack.py SOURCE-DIR OUT-DIR REPORT [JOBS]"""
import io
import math
import multiprocessing
import os
import shutil
import sys

import numpy
from PIL import Image

PICTURES = (".png", ".jpg", ".jpeg")
LEAST_PSNR = 38.0
FLAT_COLOURS = 256
# The folder of the pictures' twins at twice the size, converted alike.
TWINS = "2x"
VOICE = "voice"  # the read-aloud phrases


def encode(image, **options):
    out = io.BytesIO()
    # exact: the colour under transparent pixels is kept, since it shows at the edges of a
    # picture drawn scaled with filtering.
    image.save(out, "WEBP", method=6, exact=True, **options)
    return out.getvalue()


def psnr(a, b):
    """Peak signal-to-noise ratio in dB of two arrays of 8-bit samples; inf when equal."""
    if a.size == 0:
        return math.inf
    mse = numpy.mean((a.astype(numpy.float64) - b.astype(numpy.float64)) ** 2)
    return math.inf if mse == 0 else 10 * math.log10(255 * 255 / mse)


def quality(source, data):
    """The colour's and the alpha's PSNR of WebP `data` against the RGBA array `source`; the
    colour of fully transparent pixels, which never shows, does not count."""
    decoded = numpy.asarray(Image.open(io.BytesIO(data)).convert("RGBA"))
    seen = source[..., 3] > 0
    return (psnr(source[..., :3][seen], decoded[..., :3][seen]), psnr(source[..., 3], decoded[..., 3]))


def convert(job):
    path, target, name = job
    with open(path, "rb") as f:
        original = f.read()
    image = Image.open(io.BytesIO(original))
    image.load()
    has_alpha = image.mode in ("RGBA", "LA", "PA") or (image.mode == "P" and "transparency" in image.info)
    image = image.convert("RGBA" if has_alpha else "RGB")
    source = numpy.asarray(image.convert("RGBA"))
    lossless = encode(image, lossless=True, quality=100)
    flat = image.getcolors(FLAT_COLOURS) is not None
    best, kind, level = lossless, "lossless", 100
    if not flat:
        # The lowest quality that keeps the colour and the alpha at LEAST_PSNR: a bisection, as
        # a higher quality never loses more.
        low, high, found = 0, 100, None
        while low <= high:
            middle = (low + high) // 2
            data = encode(image, quality=middle)
            if min(quality(source, data)) >= LEAST_PSNR:
                found, high = (middle, data), middle - 1
            else:
                low = middle + 1
        if found and len(found[1]) < len(lossless):
            level, best = found
            kind = "lossy"
    colour, alpha = quality(source, best)
    with open(target, "wb") as f:
        f.write(best)
    shown = [("inf" if math.isinf(v) else f"{v:.1f}") for v in (colour, alpha)]
    return f"{name}\t{kind}{' flat' if flat else ''}\t{level}\t{shown[0]}\t{shown[1]}\t{len(original)}\t{len(best)}"


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__.split("Usage: ")[1])
    source, out, report = sys.argv[1:4]
    jobs = int(sys.argv[4]) if len(sys.argv) == 5 else min(os.cpu_count() or 1, 8)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    work = []
    for folder in ("", TWINS, VOICE):
        if not os.path.isdir(os.path.join(source, folder)):
            continue
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name in sorted(os.listdir(os.path.join(source, folder))):
            path = os.path.join(source, folder, name)
            if not os.path.isfile(path):
                continue
            if name.lower().endswith(PICTURES):
                work.append((path, os.path.join(out, folder, name), os.path.join(folder, name)))
            else:
                shutil.copyfile(path, os.path.join(out, folder, name))
    with multiprocessing.Pool(max(1, jobs)) as pool:
        lines = pool.map(convert, work, chunksize=1)
    with open(report, "w") as f:
        f.write("file\tkind\tquality\tcolour dB\talpha dB\tsource bytes\twebp bytes\n")
        f.write("".join(line + "\n" for line in lines))
    before = sum(os.path.getsize(p) for p, _, _ in work)
    after = sum(os.path.getsize(t) for _, t, _ in work)
    print(f"webp pack: {len(work)} pictures, {before:,} bytes as PNG and JPEG, {after:,} as WebP")


if __name__ == "__main__":
    main()
