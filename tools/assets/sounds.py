"""Sound effects and spoken words: speech from festival, tones from sox, MP3 from lame.

All sounds are mono at 22050 Hz. Tones are built from notes (start, frequency, length,
wave, gain): each note is a sox tone with a fast attack and a decaying tail, and the notes
are mixed. Nothing is harsh: the "wrong" sounds are low, soft and short, the "right" ones
bright bells, the taps short knocks with a body that a small speaker carries. The voice is
festival's US English HTS voice "slt", a natural female voice, at a calm pace for a small
child.

No sound stops short: each one dies away below END_DB before its file ends, a bell's ring
and a voice's last hiss included (ending()), and each MP3 carries the frame count in its
first frame, so that the game can tell a file cut between two frames from a whole one.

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
VOICE = "cmu_us_slt_arctic_hts"
SPEECH_SPEED = 0.8  # of the voice's own pace: every word clear to a small child

TARGET_LUFS = -16.0  # the loudness every sound is brought to, speech and effects alike
LIMIT_DB = -3.0      # peaks before encoding; the encoder may add a little
# Bounds every built sound must meet, measured on the decoded MP3: loudness within
# TOLERANCE of the target, peak at most PEAK_DB, and a length range per kind of sound.
TOLERANCE_LU = 1.0
PEAK_DB = -1.0
# Every sound ends below END_DB: it fades (or rings) out, falling by at most STEP_DB from one
# WINDOW_S to the next while it is louder than that, and its last QUIET_S are quieter.
END_DB = -60.0
STEP_DB = 20.0
WINDOW_S = 0.005
QUIET_S = 0.01
TRIM_DB = -75.0  # on a sound whose peak is at -6 dBFS
FADE_S = 0.02
PAD_S = 0.05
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
    # 32 kbit/s on average, mono; no ID3 tags and no replay-gain analysis, so only the audio
    # decides the bytes. Averaged, not constant: at this rate a constant-rate frame is too
    # small for the Info frame, and LAME writes its frame count only into a larger first frame.
    run(["lame", "--silent", "--noreplaygain", "-m", "m", "--abr", "32", wav, out])


def ending(src, out):
    """The end of a sound: the silence after its last sound above TRIM_DB is cut off (well
    below END_DB at any gain levelling gives it), the last FADE_S fade out and PAD_S of
    silence follow, so that the sound dies away instead of stopping."""
    sox(src, out, "reverse", "silence", 1, 0.005, "%gd" % TRIM_DB, "fade", "h", FADE_S, "reverse",
        "pad", 0, PAD_S)


def tone(name, work):
    notes, effects = TONES[name]
    parts = []
    for i, params in enumerate(notes):
        p = os.path.join(work, "%s.n%d.wav" % (os.path.basename(name), i))
        note(p, *params)
        parts.append(p)
    mixed = os.path.join(work, os.path.basename(name) + ".mix.wav")
    inputs = (["-m"] + parts) if len(parts) > 1 else parts
    tail = ["pad", 0, 0.3] if "reverb" in effects else []
    # Reverb works in stereo: mix back to one channel before anything counts samples.
    sox(*inputs, mixed, *tail, *effects, "remix", "-", "norm", -6)
    out = os.path.join(work, os.path.basename(name) + ".wav")
    ending(mixed, out)
    return out


def scheme_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def speak(text, path):
    """The text spoken by festival into a WAV file."""
    script = "\n".join([
        "(voice_%s)" % VOICE,
        # The HTS engine's speed: below 1 every sound lasts longer by its inverse.
        '(set! hts_engine_params (append hts_engine_params (list (list "-r" %g))))' % SPEECH_SPEED,
        "(utt.save.wave (utt.synth (Utterance Text %s)) %s 'riff)" % (scheme_string(text), scheme_string(path)),
    ])
    if os.path.exists(path):
        os.remove(path)
    # A home without a .festivalrc, so that no one's own settings change the voice.
    home = dict(os.environ, HOME=os.path.dirname(os.path.abspath(path)))
    subprocess.run(["festival", "--pipe"], input=script.encode(), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE, env=home)
    # festival reports a failed script on its output but exits 0.
    if not os.path.exists(path):
        raise SystemExit("festival wrote no speech for %r: is %s installed?" % (text, VOICE))


def speech(name, work):
    raw = os.path.join(work, os.path.basename(name) + ".raw.wav")
    again = os.path.join(work, os.path.basename(name) + ".again.wav")
    trimmed = os.path.join(work, os.path.basename(name) + ".trimmed.wav")
    speak(SPEECH[name], raw)
    speak(SPEECH[name], again)
    with open(raw, "rb") as a, open(again, "rb") as b:
        if a.read() != b.read():
            raise SystemExit("%s: festival says it differently each time; the pack would not "
                             "be the same from run to run" % name)
    # Trim the silence before the voice, then set its level; the end is left to ending(),
    # which keeps the last sound whole (the hiss of "six" dies away over its last 20 ms).
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, trimmed, "silence", 1, 0.01, "0.3%", "norm", -6, "pad", 0.03, 0)
    out = os.path.join(work, os.path.basename(name) + ".wav")
    ending(trimmed, out)
    return out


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
    """(loudness, peak, length) of the MP3 as a player decodes it, and the levels of its last
    80 ms in windows of WINDOW_S. LAME's decoder reads the encoder's delay and padding from the
    Info frame, so the decoded sound ends where the encoded one did."""
    wav = os.path.join(work, os.path.basename(name) + ".decoded.wav")
    loudness.decode_mp3(mp3_path, wav)
    return loudness.measure(wav), loudness.end_levels(wav, WINDOW_S, 0.08)


def layer3_frame_length(data, i):
    """The length of the MPEG layer III frame whose header starts at i, 0 when there is none."""
    if i + 4 > len(data) or data[i] != 0xFF or data[i + 1] & 0xE6 != 0xE2:
        return 0
    version, rate_index, rate_code = (data[i + 1] >> 3) & 3, data[i + 2] >> 4, (data[i + 2] >> 2) & 3
    if version == 1 or rate_index in (0, 15) or rate_code == 3:
        return 0
    kbps = ([0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320] if version == 3 else
            [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160])[rate_index]
    rate = [44100, 48000, 32000][rate_code] >> {3: 0, 2: 1, 0: 2}[version]
    return (144 if version == 3 else 72) * kbps * 1000 // rate + ((data[i + 2] >> 1) & 1)


def frame_count_fault(data):
    """"" when the MP3 opens with an Info (or Xing) frame whose frame count is the number of
    audio frames after it, else what is wrong."""
    first = layer3_frame_length(data, 0)
    if not first:
        return "no MPEG audio frame at the start"
    mono = data[3] >> 6 == 3
    side = (17 if mono else 32) if (data[1] >> 3) & 3 == 3 else (9 if mono else 17)
    tag = data[4 + side:4 + side + 12]
    if tag[:4] not in (b"Info", b"Xing") or not tag[7] & 1:
        return "no frame count in its first frame"
    announced = int.from_bytes(tag[8:12], "big")
    frames, i = 0, first
    while layer3_frame_length(data, i):
        i += layer3_frame_length(data, i)
        frames += 1
    if i != len(data) or frames != announced:
        return "%d frames and %d bytes after the Info frame, which announces %d" % (frames, len(data) - i, announced)
    return ""


def ending_faults(levels):
    """What is wrong with the end of a sound, from the levels of its last windows: it must
    be below END_DB for its last QUIET_S, and fall by at most STEP_DB from one window to the
    next while it is louder (any level below END_DB counts as END_DB: silence is reached by a
    fall from a quiet sound, not from a loud one)."""
    faults = []
    quiet = levels[-int(round(QUIET_S / WINDOW_S)):]
    if max(quiet) >= END_DB:
        faults.append("%.0f dBFS in its last %g ms, not below %.0f" % (max(quiet), QUIET_S * 1000, END_DB))
    for at, (a, b) in enumerate(zip(levels, levels[1:])):
        if a - max(b, END_DB) > STEP_DB:
            faults.append("it stops %g ms before its end, from %.0f to %.0f dBFS" % (
                (len(levels) - 1 - at) * WINDOW_S * 1000, a, b))
            break
    return faults


def check(name, measured, data):
    """A decoded sound's (loudness, peak, length) and end levels against LEVELS and END_DB,
    and its MP3 bytes for the frame count."""
    (lufs, peak, seconds), levels = measured
    shortest, longest = rule(name)
    faults = ending_faults(levels)
    if frame_count_fault(data):
        faults.append(frame_count_fault(data))
    if abs(lufs - TARGET_LUFS) > TOLERANCE_LU:
        faults.append("loudness %.1f LUFS, not %.1f +- %.1f" % (lufs, TARGET_LUFS, TOLERANCE_LU))
    if peak > PEAK_DB:
        faults.append("peak %.1f dBFS, over %.1f" % (peak, PEAK_DB))
    if not shortest <= seconds <= longest:
        faults.append("%.2f s long, not %.2f to %.2f" % (seconds, shortest, longest))
    if faults:
        raise SystemExit("%s: %s" % (name, "; ".join(faults)))


def build(name, work):
    # A file of a folder of the pack (voice/...) is built under a flat name of its own.
    work = os.path.join(work, name.replace("/", "_"))
    os.makedirs(work, exist_ok=True)
    raw = tone(name, work) if name in TONES else speech(name, work)
    out = os.path.join(work, os.path.basename(name))
    # Encoding spreads a short sound and drops its highest partials, which changes its
    # loudness: the level is set again by what the decoded MP3 measures.
    target = TARGET_LUFS
    for rounds in range(3):
        wav = level(raw, os.path.join(work, "%s.level%d.wav" % (os.path.basename(name), rounds)), target)
        mp3(wav, out)
        measured = decoded(name, out, work)
        if abs(measured[0][0] - TARGET_LUFS) < 0.25:
            break
        target += TARGET_LUFS - measured[0][0]
    with open(out, "rb") as f:
        data = f.read()
    check(name, measured, data)
    return data


def builders():
    return {name: (lambda work, name=name: build(name, work)) for name in list(TONES) + list(SPEECH)}
