#!/usr/bin/python3
"""Where the browser program's bytes go: relinks the `web` preset's program with its function
names kept (`--profiling-funcs`, into build/web-names; the code is the same, only the names
section is added) and sorts every function's code into the library it comes from by its name,
with the data segments (tables, strings, constants) apart. Prints each part's bytes raw and
brotli-compressed on its own (so the parts do not add up exactly to the whole's brotli), and the
shipped program's own sizes from build/web.

    bench/web_size.py [--wasm FILE]   # FILE: a program linked with names, instead of relinking

Run it with the same environment as the web build (XDG_CACHE_HOME for the libraries)."""
import argparse
import os
import re
import subprocess
import sys

import brotli

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The libraries by the names of their functions, the first that matches counts.
PARTS = [
    ("FreeType", r"^(FT_|ft_|tt_|TT_|cff_|CFF_|cf2_|ps_|PS_|t1_|T1_|af_|sfnt_|pshinter|psh_|gray_|"
                 r"Load_Glyph|TT_|tt|ft_smooth|ft_raster|Ins_|Compute_|Direct_|Move_|Round_|"
                 r"Project|Dual_Project|Read_CVT|Write_CVT|Modify_CVT|Current_|Vertical_|Draw_|"
                 r"Horizontal_|Conic_|Cubic_|Line_|Insert_|Finalize_|End_|New_Profile|Render_|"
                 r"Split_|Decompose_|Convert_Glyph|Sort|DelOld|InsNew|Set_High|Set_Width|Bezier)"),
    ("SDL2_ttf", r"^(TTF_|Find_GlyphByIndex|Load_Glyph|Render_Line|Flush_|TTF_Init|Create_Surface)"),
    ("SDL2_mixer and dr_mp3", r"^(Mix_|drmp3|MP3_|mp3_|id3|ape|lyrics3|music_|MusicCMD|read_id3|"
                              r"_Mix_|Mix|mix_|get_id3v|parse_id3|is_id3|is_apetag|is_lyrics3)"),
    ("libwebp and SDL2_image", r"^(WebP|VP8|vp8|IMG_|Emit|Import|Extract|Dither|ApplyAlpha|"
                               r"ReadHuffman|DecodeInto|DecodeImage|Init.*Dsp|Vertical|Horizontal|"
                               r"Gradient|Filter|Upsample|Sample|Yuv|Rescaler|VP8L)"),
    ("SDL2", r"^(SDL_|Emscripten_|GLES2_|GL_|_SDL|SDL|Blit|BlitNto|Blit_|Map|Calc|RLE|"
             r"EMSCRIPTEN|GLES|emscripten_audio|EmscriptenAudio)"),
    ("pugixml", r"^pugi::"),
    ("the game", r"^(eng::|app|Window|Game|Screen|Menu|Number|Spell|Memory|Letter|Trac|"
                 r"FilesWait|\(anonymous namespace\)|main$|orvikit_|parseSeed|pageSettings|"
                 r"[A-Z][A-Za-z]+::)"),
    ("C++ library", r"^(std::|__cxa|__cxx|operator |__gxx|_Unwind|__dynamic_cast|"
                    r"__libcpp|abi::|void std::|bool std::|int std::|unsigned long std::|"
                    r"char\* std::|std)"),
    ("C library", r"^(__|_|[a-z0-9_]+$)"),
]


def leb(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def read_wasm(path):
    """The code bodies by function index, the function names, and the data segments' bytes."""
    data = open(path, "rb").read()
    pos, imports, bodies, names, segments = 8, 0, [], {}, b""
    while pos < len(data):
        sid = data[pos]
        size, pos = leb(data, pos + 1)
        end = pos + size
        if sid == 2:  # imports: the functions among them come before the defined ones
            count, p = leb(data, pos)
            for _ in range(count):
                for _ in range(2):
                    n, p = leb(data, p)
                    p += n
                kind = data[p]
                p += 1
                if kind == 0:
                    imports += 1
                    _, p = leb(data, p)
                elif kind == 1:
                    p += 1
                    flags, p = leb(data, p + 0)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif kind == 2:
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif kind == 3:
                    p += 2
                else:
                    _, p = leb(data, p + 1)
        elif sid == 10:
            count, p = leb(data, pos)
            for _ in range(count):
                n, p = leb(data, p)
                bodies.append(data[p:p + n])
                p += n
        elif sid == 11:
            segments = data[pos:end]
        elif sid == 0:
            n, p = leb(data, pos)
            if data[p:p + n] == b"name":
                p += n
                while p < end:
                    sub = data[p]
                    sub_size, p = leb(data, p + 1)
                    sub_end = p + sub_size
                    if sub == 1:
                        count, q = leb(data, p)
                        for _ in range(count):
                            index, q = leb(data, q)
                            n, q = leb(data, q)
                            names[index] = data[q:q + n].decode("utf-8", "replace")
                            q += n
                    p = sub_end
        pos = end
    return imports, bodies, names, segments


def part_of(name):
    for part, pattern in PARTS:
        if re.match(pattern, name):
            return part
    return "other"


def relink():
    build = os.path.join(ROOT, "build", "web-names")
    env = dict(os.environ, EMSDK_PYTHON="/usr/bin/python3", NODE_PATH="/usr/share/nodejs")
    subprocess.run(["cmake", "--preset", "web", "-B", build, "-DORVIKIT_WEB_NAMES=ON"],
                   cwd=ROOT, env=env, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "orvikit", "-j4"], cwd=ROOT, env=env, check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build, "orvikit.wasm")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wasm", help="a program linked with --profiling-funcs")
    args = parser.parse_args()
    path = args.wasm or relink()
    imports, bodies, names, segments = read_wasm(path)
    if not names:
        sys.exit(f"web size: {path} has no function names")
    parts = {}
    for i, body in enumerate(bodies):
        parts.setdefault(part_of(names.get(imports + i, "")), []).append(body)
    rows = [(part, b"".join(b)) for part, b in parts.items()] + [("data segments", segments)]
    whole = b"".join(blob for _, blob in rows)
    whole_br = len(brotli.compress(whole, quality=11))
    print(f"{'part':<26}{'raw':>11}{'share':>8}{'brotli':>11}{'share':>8}")
    for part, blob in sorted(rows, key=lambda r: -len(r[1])):
        br = len(brotli.compress(blob, quality=11))
        print(f"{part:<26}{len(blob):>11,}{100 * len(blob) / len(whole):>7.1f}%{br:>11,}{100 * br / whole_br:>7.1f}%")
    print(f"{'code and data':<26}{len(whole):>11,}{'':>8}{whole_br:>11,}")
    shipped = os.path.join(ROOT, "build", "web", "orvikit.wasm")
    if os.path.exists(shipped):
        data = open(shipped, "rb").read()
        print(f"{'build/web/orvikit.wasm':<26}{len(data):>11,}{'':>8}{len(brotli.compress(data, quality=11)):>11,}")

if __name__ == "__main__":
    main()
