"""Loudness and peak of a sound, measured the way a listener hears it.

Loudness is the integrated loudness of ITU-R BS.1770 (K-weighting, 400 ms blocks every
100 ms, gated at -70 LUFS and 10 LU below the mean): the figure loudness meters show. A
sound shorter than one block is measured as one block of its own length, so that a short
tap is judged by its own energy, not by silence around it: the quiet start and end (below
EDGE_DB, such as the silence an MP3 decoder puts around a sound) are left out. For several
channels the mean of their powers is taken, so a mono sound played on two channels
measures the same as on one.
"""

import math
import subprocess
import wave

import numpy as np

ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
BLOCK = 0.4
STEP = 0.1
EDGE_DB = -60.0


def _biquad(x, b, a):
    """Direct form I filter with a[0] == 1."""
    y = np.zeros_like(x)
    b0, b1, b2 = b
    _, a1, a2 = a
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_filters(rate):
    """The two stages of K-weighting (a high shelf and a high pass) at any sample rate."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0), \
            (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high = (1.0, -2.0, 1.0), (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, high


def _filtered(x, rate):
    """The K-weighted signal."""
    shelf, high = k_filters(rate)
    return _biquad(_biquad(x, *shelf), *high)


def trimmed(channels):
    """The channels without their quiet start and end."""
    edge = 10 ** (EDGE_DB / 20)
    loud = np.flatnonzero(np.max(np.abs(np.vstack(channels)), axis=0) >= edge)
    if not len(loud):
        return [c[:0] for c in channels]
    return [c[loud[0]:loud[-1] + 1] for c in channels]


def integrated(channels, rate):
    """Integrated loudness in LUFS of equal-length float channels (full scale 1.0)."""
    channels = trimmed(channels)
    powers = [np.asarray(_filtered(np.asarray(c, dtype=np.float64), rate)) ** 2 for c in channels]
    power = sum(powers) / len(powers)
    n = len(power)
    block = int(round(BLOCK * rate))
    if n <= block:
        blocks = [float(np.mean(power))] if n else [0.0]
    else:
        step = int(round(STEP * rate))
        blocks = [float(np.mean(power[s:s + block])) for s in range(0, n - block + 1, step)]

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -math.inf

    kept = [p for p in blocks if lufs(p) > ABSOLUTE_GATE]
    if not kept:
        return -math.inf
    gate = lufs(sum(kept) / len(kept)) + RELATIVE_GATE
    kept = [p for p in kept if lufs(p) > gate]
    return lufs(sum(kept) / len(kept))


def peak_db(channels):
    top = max(float(np.max(np.abs(c))) for c in channels)
    return 20 * math.log10(top) if top > 0 else -math.inf


def read_wav(path):
    """Channels of a 16-bit WAV file as floats, and its rate."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit("%s: not 16-bit" % path)
        rate, nch = w.getframerate(), w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return [data[k::nch] for k in range(nch)], rate


def decode_mp3(path, wav):
    """Decodes an MP3 to WAV with the encoder's own decoder."""
    subprocess.run(["lame", "--silent", "--decode", path, wav], check=True)


def end_levels(wav_path, window, span):
    """RMS levels in dBFS of the windows of `window` s that tile the last `span` s of a WAV
    file, in time order, the last one ending with the file."""
    channels, rate = read_wav(wav_path)
    power = sum(np.asarray(c) ** 2 for c in channels) / len(channels)
    size = max(1, int(round(window * rate)))
    levels = []
    for k in range(min(int(round(span / window)), len(power) // size)):
        mean = float(np.mean(power[len(power) - (k + 1) * size:len(power) - k * size]))
        levels.append(10 * math.log10(mean) if mean > 0 else -math.inf)
    return levels[::-1]


def measure(wav_path):
    """(loudness LUFS, peak dBFS, length s) of a WAV file."""
    channels, rate = read_wav(wav_path)
    return integrated(channels, rate), peak_db(channels), len(channels[0]) / rate
