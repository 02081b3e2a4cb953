#!/usr/bin/env python3
"""The pack's spoken words, heard by a listener of its own: Debian's speech recogniser
pocketsphinx with its US English model, on every spoken sound of the pack decoded as the game
decodes it (sound_pcm, at 16 kHz).

Two hearings of every phrase: told that it is one of the pack's phrases (a grammar of exactly
one of them), the recogniser must pick the right one for at least MIN_PICKED of them; with its
general language model, the word error rate over all phrases must stay at or below MAX_WER. The
figures are given for all phrases and for each group of the read-aloud phrases. The recogniser stands
in for a child: a voice it cannot make out is one a child struggles with too.

Usage: listening_test.py --decoder SOUND_PCM [PACK]; the phrases are those the pack generator
speaks (tools/assets/content.py). Prints what was heard, phrase by phrase; exits 1 on a fault.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder free of caches
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

from content import SPEECH, VOICE_GROUPS  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
RECOGNISER = "pocketsphinx_continuous"
# Words of the phrases that the model's dictionary lacks, in its phone set.
EXTRA_WORDS = {"narwhal": "N AA R W AH L", "toucan": "T UW K AE N"}
MIN_PICKED = 0.97
MAX_WER = 0.40


def words(text):
    return re.findall(r"[a-z']+", text.lower())


def grammar(phrases):
    """A JSGF grammar that accepts exactly one of the phrases."""
    alternatives = " | ".join(" ".join(words(p)) for p in phrases)
    return "#JSGF V1.0;\ngrammar phrases;\npublic <phrase> = %s;\n" % alternatives


def dictionary(path):
    """The model's dictionary with EXTRA_WORDS, written to path."""
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "".join("%s %s\n" % item for item in sorted(EXTRA_WORDS.items())))
    return path


def hear(wav, lexicon, language):
    """What the recogniser hears in a 16 kHz WAV file, its utterances joined."""
    cmd = [RECOGNISER, "-hmm", os.path.join(MODEL, "en-us"), "-dict", lexicon, "-infile", wav,
           "-logfn", os.devnull] + language
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return " ".join(out.split())


def edits(ref, hyp):
    """The word-level edit distance of two word lists."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[-1]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--decoder", required=True, help="the sound_pcm program of the build")
    ap.add_argument("pack", nargs="?", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    if not shutil.which(RECOGNISER) or not os.path.isdir(os.path.join(MODEL, "en-us")):
        sys.exit("%s or its model %s is missing: run tools/setup.sh" % (RECOGNISER, MODEL))

    files = sorted(SPEECH)
    with tempfile.TemporaryDirectory() as work:
        for folder in {os.path.dirname(n) for n in files}:
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        decoded = subprocess.run([args.decoder, args.pack, work] + files)
        if decoded.returncode != 0:
            sys.exit("the game cannot play every spoken sound of %s" % args.pack)
        jsgf = os.path.join(work, "phrases.jsgf")
        with open(jsgf, "w") as f:
            f.write(grammar(SPEECH[name] for name in files))
        lexicon = dictionary(os.path.join(work, "words.dict"))
        closed_set = ["-jsgf", jsgf]
        open_vocabulary = ["-lm", os.path.join(MODEL, "en-us.lm.bin")]
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            closed = {n: pool.submit(hear, os.path.join(work, n + ".wav"), lexicon, closed_set) for n in files}
            heard = {n: pool.submit(hear, os.path.join(work, n + ".wav"), lexicon, open_vocabulary) for n in files}
            closed = {n: f.result() for n, f in closed.items()}
            heard = {n: f.result() for n, f in heard.items()}

    missed = []
    wrong_words = {}
    for name in files:
        ref = words(SPEECH[name])
        wrong_words[name] = edits(ref, words(heard[name]))
        picked = closed[name] == " ".join(ref)
        print("%-30s %-40s closed set: %-4s heard: %s (%d of %d words wrong)" % (
            name, '"%s"' % SPEECH[name], "yes" if picked else "NO", heard[name] or "(nothing)",
            wrong_words[name], len(ref)))
        if not picked:
            missed.append('%s: told it is one of the phrases, heard "%s"' % (name, closed[name]))

    def figures(label, names):
        total = sum(len(words(SPEECH[n])) for n in names)
        errors = sum(wrong_words[n] for n in names)
        picked = sum(1 for n in names if closed[n] == " ".join(words(SPEECH[n])))
        print("%-8s closed set: %d of %d phrases (%.1f %%); open vocabulary word error rate: %.0f %% (%d of %d "
              "words)" % (label, picked, len(names), 100 * picked / len(names), 100 * errors / total, errors, total))
        return picked / len(names), errors / total

    for group, phrases in VOICE_GROUPS.items():
        figures(group, sorted(phrases))
    picked, wer = figures("all", files)
    faults = []
    if picked < MIN_PICKED:
        faults += missed + ["%.1f %% of the phrases picked from the closed set, under %.0f %%" % (
            100 * picked, 100 * MIN_PICKED)]
    if wer > MAX_WER:
        faults.append("word error rate %.0f %%, over %.0f %%" % (100 * wer, 100 * MAX_WER))
    for fault in missed if not faults else faults:
        print(("FAULT: " if faults else "missed: ") + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
