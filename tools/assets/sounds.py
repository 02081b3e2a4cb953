"""Sound effects and spoken words: speech from espeak-ng, tones from sox, MP3 from lame.

All sounds are mono at 22050 Hz. Tones are built from notes (start, frequency, length,
wave, gain): each note is a sox tone with a fast attack and a decaying tail, and the notes
are mixed. Nothing is harsh: the "wrong" sounds are low, soft and short, the "right" ones
bright bells, the taps short knocks with a body that a small speaker carries.

Every sound is then brought to one loudness (loudness.py), with a limiter keeping its
peaks down, so that a tap is heard as well as a spoken word; after encoding, the MP3 is
decoded again and checked against LEVELS, and a sound outside them stops the build.
"""

import fnmatch
import os
import subprocess

import loudness
from content import SPEECH

RATE = 22050
# A friendly female voice without breath noise: the breath of espeak's other female voices
# is drawn from the C library's random numbers, which the audio library espeak starts in a
# second thread reseeds at an unforeseeable moment, so their speech changes from run to run.
VOICE = "en-us+f4"
SPEECH_RATE = 130   # words per minute, a little slower than espeak's 175
SPEECH_PITCH = 58

TARGET_LUFS = -16.0  # the loudness every sound is brought to, speech and effects alike
LIMIT_DB = -3.0      # peaks before encoding; the encoder may add a little
# Bounds every built sound must meet, measured on the decoded MP3: loudness within
# TOLERANCE of the target, peak at most PEAK_DB, and a length range per kind of sound.
TOLERANCE_LU = 1.0
PEAK_DB = -1.0
LEVELS = [  # (file name pattern, shortest s, longest s), first match counts
    ("click.mp3", 0.04, 0.15),
    ("button_click.mp3", 0.04, 0.15),
    ("play_btn_click.mp3", 0.06, 0.25),
    ("category_selection_1.mp3", 0.06, 0.25),
    ("level_complete.mp3", 1.5, 2.5),
    ("wrong*.mp3", 0.2, 0.8),
    ("*.mp3", 0.2, 5.0),
]

C4, C5, E5, G5 = 261.63, 523.25, 659.25, 783.99
C6, E6, G6, C7, E7, G7 = 1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0

# name -> (notes, extra sox effects on the mix); a note is
# (start s, frequency Hz or a sweep "from-to", length s, sox wave, gain dB[, fade shape])
TONES = {
    # A short crisp "tock" for every button: a wooden tone with a bright edge and a click.
    "click.mp3": ([(0, 1250, 0.08, "sine", 0, "t"), (0, 2500, 0.04, "sine", -8),
                   (0, 620, 0.07, "sine", -6, "t"), (0, 0, 0.008, "pinknoise", -10)],
                  ["highpass", "300"]),
    # The play button: a round "pop" going up.
    "play_btn_click.mp3": ([(0, "380-950", 0.12, "sine", 0, "t"), (0, "760-1900", 0.07, "sine", -10),
                            (0.0, 0, 0.012, "pinknoise", -14)], ["highpass", "250"]),
    # Turning a memory card: a light wooden knock.
    "button_click.mp3": ([(0, 880, 0.085, "sine", 0, "t"), (0, 1760, 0.045, "sine", -8),
                          (0, 440, 0.06, "sine", -8, "t"), (0, 0, 0.01, "brownnoise", -8)],
                         ["highpass", "250", "lowpass", "6000"]),
    # Picking up a letter: a small rising blip.
    "category_selection_1.mp3": ([(0, "620-1240", 0.12, "sine", 0, "h"),
                                  (0, "1240-2480", 0.08, "sine", -12)], []),
    # A letter placed in its box: one bell.
    "right.mp3": ([(0, E6, 0.45, "sine", 0), (0, E6 * 2.01, 0.25, "sine", -12)], ["reverb", "20"]),
    # A right answer: two bells going up.
    "correct.mp3": ([(0, C6, 0.4, "sine", 0), (0, C6 * 2.01, 0.2, "sine", -12),
                     (0.12, G6, 0.45, "sine", 0), (0.12, G6 * 2.01, 0.25, "sine", -12)],
                    ["reverb", "25"]),
    # A pair found: three bells going up.
    "correct_pair.mp3": ([(0, C6, 0.35, "sine", 0), (0.09, E6, 0.35, "sine", 0),
                          (0.18, G6, 0.5, "sine", 0), (0.18, C7, 0.35, "sine", -10)],
                         ["reverb", "25"]),
    # A wrong answer: a soft double hum, high enough for a small speaker to carry.
    "wrong_buzzer.mp3": ([(0, 330, 0.16, "triangle", 0, "h"), (0.19, 262, 0.24, "triangle", 0, "h")],
                         ["lowpass", "1200", "tremolo", "18", "25"]),
    # A letter dropped in the wrong place: a gentle slide down.
    "wrong.mp3": ([(0, "560-280", 0.28, "sine", 0, "h"), (0, "1120-560", 0.2, "sine", -14, "h")],
                  ["lowpass", "1600"]),
    # Two cards that do not belong together: two soft falling notes.
    "wrong_pair.mp3": ([(0, E5, 0.16, "triangle", 0, "h"), (0.17, C5, 0.24, "triangle", 0, "h")],
                       ["lowpass", "1400"]),
    # A word spelt or a board cleared: a fanfare going up to a held chord, with a sparkle.
    "level_complete.mp3": ([
        (0.00, G5, 0.16, "sawtooth", -8, "q"), (0.00, G5, 0.16, "sine", 0, "q"),
        (0.16, C6, 0.16, "sawtooth", -8, "q"), (0.16, C6, 0.16, "sine", 0, "q"),
        (0.32, E6, 0.16, "sawtooth", -8, "q"), (0.32, E6, 0.16, "sine", 0, "q"),
        (0.48, G6, 0.28, "sawtooth", -8, "q"), (0.48, G6, 0.28, "sine", 0, "q"),
        (0.80, E6, 0.14, "sawtooth", -8, "q"), (0.80, E6, 0.14, "sine", 0, "q"),
        (0.96, G6, 1.0, "sawtooth", -8, "h"), (0.96, G6, 1.0, "sine", 0, "h"),
        (0.96, E6, 1.0, "sine", -5, "h"), (0.96, C6, 1.0, "sine", -4, "h"),
        (0.96, C5, 1.0, "triangle", -6, "h"), (0.96, C4, 1.0, "triangle", -8, "h"),
        (1.10, C7, 0.35, "sine", -12), (1.22, E7, 0.35, "sine", -14), (1.34, G7, 0.4, "sine", -15),
    ], ["lowpass", "5000", "reverb", "30"]),
}


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    # -R: repeatable runs (noise generators get a fixed seed, no time stamps).
    run(["sox", "-R", "-V1"] + [str(a) for a in args])


def note(path, start, freq, length, wave, gain, fade="l"):
    """One note with a 3 ms attack and a fade over its whole length: logarithmic (a bell's
    quick decay) unless another sox fade shape is given ("h": a softer half sine)."""
    gen = [wave] if freq == 0 else [wave, freq]
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, "synth", "%g" % length, *gen,
        "fade", fade, 0.003, "%g" % length, "%g" % (length - 0.004), "gain", gain,
        "pad", "%g" % start, 0.02)


def mp3(wav, out):
    # Constant 32 kbit/s, mono; no tags and no replay-gain analysis, so only the audio
    # decides the bytes.
    run(["lame", "--silent", "--noreplaygain", "-m", "m", "-b", "32", wav, out])


def tone(name, work):
    notes, effects = TONES[name]
    parts = []
    for i, params in enumerate(notes):
        p = os.path.join(work, "%s.n%d.wav" % (name, i))
        note(p, *params)
        parts.append(p)
    mixed = os.path.join(work, name + ".wav")
    inputs = (["-m"] + parts) if len(parts) > 1 else parts
    tail = ["pad", 0, 0.3] if "reverb" in effects else []
    # Reverb works in stereo: mix back to one channel before anything counts samples, then
    # cut the silent end and close with a short fade.
    sox(*inputs, mixed, *tail, *effects, "remix", "-", "norm", -6,
        "reverse", "silence", 1, 0.005, "-55d", "fade", "t", 0.01, "reverse")
    return mixed


def speak(text, path):
    run(["espeak-ng", "-v", VOICE, "-s", str(SPEECH_RATE), "-p", str(SPEECH_PITCH), "-w", path, text])


def speech(name, work):
    raw = os.path.join(work, name + ".raw.wav")
    again = os.path.join(work, name + ".again.wav")
    clean = os.path.join(work, name + ".wav")
    speak(SPEECH[name], raw)
    speak(SPEECH[name], again)
    with open(raw, "rb") as a, open(again, "rb") as b:
        if a.read() != b.read():
            raise SystemExit("%s: espeak-ng says it differently each time; the pack would not "
                             "be the same from run to run" % name)
    # Trim the silence espeak leaves at both ends, then level the voice.
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, clean, "silence", 1, 0.01, "0.3%", "reverse",
        "silence", 1, 0.01, "0.3%", "reverse", "norm", -6, "pad", 0.03, 0.05)
    return clean


def level(src, out, target=TARGET_LUFS):
    """Brings a sound to a loudness. Where that would push its peaks over the limit, a
    fast limiter holds them down and the loudness is measured again."""
    current = src
    for rounds in range(4):
        lufs, peak, _ = loudness.measure(current)
        gain = target - lufs
        step = out + ".%d.wav" % rounds
        if peak + gain <= LIMIT_DB or rounds == 3:
            gain = min(gain, LIMIT_DB - peak)
            sox(current, out, "gain", "%.3f" % gain)
            return out
        # The transfer curve adds the gain below the limit and holds everything above it at
        # the limit: one step, so no peak is clipped on the way.
        curve = "-90,%.3f,%.3f,%g,0,%g" % (-90 + gain, LIMIT_DB - gain, LIMIT_DB, LIMIT_DB)
        sox(current, step, "compand", "0,0.1", curve, 0, -90, 0.003)
        current = step
    return out


def rule(name):
    for pattern, shortest, longest in LEVELS:
        if fnmatch.fnmatchcase(name, pattern):
            return shortest, longest
    raise KeyError(name)


def decoded(name, mp3_path, work):
    """(loudness, peak, length) of the MP3 as a player decodes it."""
    wav = os.path.join(work, name + ".decoded.wav")
    loudness.decode_mp3(mp3_path, wav)
    return loudness.measure(wav)


def check(name, measured):
    """A decoded sound's (loudness, peak, length) against LEVELS."""
    lufs, peak, seconds = measured
    shortest, longest = rule(name)
    faults = []
    if abs(lufs - TARGET_LUFS) > TOLERANCE_LU:
        faults.append("loudness %.1f LUFS, not %.1f +- %.1f" % (lufs, TARGET_LUFS, TOLERANCE_LU))
    if peak > PEAK_DB:
        faults.append("peak %.1f dBFS, over %.1f" % (peak, PEAK_DB))
    if not shortest <= seconds <= longest:
        faults.append("%.2f s long, not %.2f to %.2f" % (seconds, shortest, longest))
    if faults:
        raise SystemExit("%s: %s" % (name, "; ".join(faults)))


def build(name, work):
    raw = tone(name, work) if name in TONES else speech(name, work)
    out = os.path.join(work, name)
    # Encoding spreads a short sound and drops its highest partials, which changes its
    # loudness: the level is set again by what the decoded MP3 measures.
    target = TARGET_LUFS
    for rounds in range(3):
        wav = level(raw, os.path.join(work, "%s.level%d.wav" % (name, rounds)), target)
        mp3(wav, out)
        measured = decoded(name, out, work)
        if abs(measured[0] - TARGET_LUFS) < 0.25:
            break
        target += TARGET_LUFS - measured[0]
    check(name, measured)
    with open(out, "rb") as f:
        return f.read()


def builders():
    return {name: (lambda work, name=name: build(name, work)) for name in list(TONES) + list(SPEECH)}
