"""Sound effects and spoken words: speech from espeak-ng, tones from sox, MP3 from lame.

All sounds are mono at 22050 Hz. Tones are built from notes (start, frequency, length,
wave, gain): each note is a sox tone with a fast attack and a decaying tail, the notes
are mixed and the mix is normalised. Nothing is harsh: the "wrong" sounds are low,
soft and short, the "right" ones bright bells.
"""

import os
import subprocess

from content import SPEECH

RATE = 22050
VOICE = "en-us+f3"  # a friendly female voice
SPEECH_RATE = 130   # words per minute, a little slower than espeak's 175
SPEECH_PITCH = 58

C5, E5, G5 = 523.25, 659.25, 783.99
C6, E6, G6, C7 = 1046.5, 1318.5, 1568.0, 2093.0

# name -> (notes, extra sox effects on the mix, peak level in dBFS); a note is
# (start s, frequency Hz or a sweep "from-to", length s, sox wave, gain dB[, fade shape])
TONES = {
    # A short soft tick for every button.
    "click.mp3": ([(0, 1900, 0.035, "sine", 0), (0, 0, 0.012, "pinknoise", -14)],
                  ["highpass", "400"], -4),
    # The play button: a round "pop" going up.
    "play_btn_click.mp3": ([(0, "350-900", 0.09, "sine", 0), (0.0, 0, 0.015, "pinknoise", -16)],
                           [], -3),
    # Turning a memory card: a light wooden knock.
    "button_click.mp3": ([(0, 760, 0.06, "sine", 0), (0, 1520, 0.03, "sine", -10),
                          (0, 0, 0.012, "brownnoise", -10)], ["lowpass", "5000"], -4),
    # Picking up a letter: a small rising blip.
    "category_selection_1.mp3": ([(0, "620-1240", 0.1, "sine", 0)], [], -6),
    # A letter placed in its box: one bell.
    "right.mp3": ([(0, E6, 0.45, "sine", 0), (0, E6 * 2.01, 0.25, "sine", -12)], ["reverb", "20"], -3),
    # A right answer: two bells going up.
    "correct.mp3": ([(0, C6, 0.4, "sine", 0), (0, C6 * 2.01, 0.2, "sine", -12),
                     (0.12, G6, 0.45, "sine", 0), (0.12, G6 * 2.01, 0.25, "sine", -12)],
                    ["reverb", "25"], -3),
    # A pair found: three bells going up.
    "correct_pair.mp3": ([(0, C6, 0.35, "sine", 0), (0.09, E6, 0.35, "sine", 0),
                          (0.18, G6, 0.5, "sine", 0), (0.18, C7, 0.35, "sine", -10)],
                         ["reverb", "25"], -3),
    # A wrong answer: a soft, low double hum.
    "wrong_buzzer.mp3": ([(0, 196, 0.16, "triangle", 0, "h"), (0.19, 165, 0.22, "triangle", 0, "h")],
                         ["lowpass", "700", "tremolo", "22", "30"], -9),
    # A letter dropped in the wrong place: a gentle slide down.
    "wrong.mp3": ([(0, "520-260", 0.26, "sine", 0, "h")], ["lowpass", "1500"], -8),
    # Two cards that do not belong together: two soft falling notes.
    "wrong_pair.mp3": ([(0, E5, 0.16, "triangle", 0, "h"), (0.17, C5, 0.24, "triangle", 0, "h")],
                       ["lowpass", "1400"], -8),
    # A word spelt or a board cleared: a short fanfare.
    "level_complete.mp3": ([
        (0.00, G5, 0.13, "sawtooth", -6), (0.00, G5, 0.13, "sine", 0),
        (0.13, C6, 0.13, "sawtooth", -6), (0.13, C6, 0.13, "sine", 0),
        (0.26, E6, 0.13, "sawtooth", -6), (0.26, E6, 0.13, "sine", 0),
        (0.39, G6, 0.7, "sawtooth", -6), (0.39, G6, 0.7, "sine", 0),
        (0.39, C6, 0.7, "sine", -4), (0.39, E6, 0.7, "sine", -6), (0.39, 261.6, 0.7, "triangle", -4),
    ], ["lowpass", "4500", "reverb", "30"], -2),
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
    notes, effects, peak = TONES[name]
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
    sox(*inputs, mixed, *tail, *effects, "remix", "-", "norm", peak,
        "reverse", "silence", 1, 0.005, "-55d", "fade", "t", 0.01, "reverse")
    return mixed


def speech(name, work):
    raw = os.path.join(work, name + ".raw.wav")
    clean = os.path.join(work, name + ".wav")
    run(["espeak-ng", "-v", VOICE, "-s", str(SPEECH_RATE), "-p", str(SPEECH_PITCH), "-w", raw, SPEECH[name]])
    # Trim the silence espeak leaves at both ends, then level the voice.
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, clean, "silence", 1, 0.01, "0.3%", "reverse",
        "silence", 1, 0.01, "0.3%", "reverse", "norm", -1, "pad", 0.03, 0.05)
    return clean


def build(name, work):
    wav = tone(name, work) if name in TONES else speech(name, work)
    out = os.path.join(work, name)
    mp3(wav, out)
    with open(out, "rb") as f:
        return f.read()


def builders():
    return {name: (lambda work, name=name: build(name, work)) for name in list(TONES) + list(SPEECH)}
