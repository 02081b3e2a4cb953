"""The particle descriptions and the pictures their particles are drawn with: property lists
of emitter settings (design units, seconds; angles in degrees, 0 = right, 90 = up). Each effect
is a burst that stops by itself (its duration is set), since the screens never remove them.

The particles are stars and twinkles, white pictures with a grey rim that the game tints with
each particle's colour: the colours come from a palette of clear, bright ones (a particle takes
one, so no two mix into a muddy tone), and the rim, drawn darker, keeps every particle readable
over white cards and letter boxes as well as over the pale sky."""

import paint
from paint import Canvas
from sizes import size

# Bright colours that stay clear on white and on sky blue, as "r g b" in 0..1.
PARTY = ["1 0.16 0.32", "1 0.6 0", "1 0.86 0", "0.2 0.8 0.2", "0 0.72 1", "0.45 0.32 1", "1 0.3 0.8"]
GOLDEN = ["1 0.84 0", "1 0.68 0", "1 0.93 0.3", "1 0.5 0.1", "1 0.35 0.35"]

# The effects are drawn with plain (not additive) blending, so that they show over white cards
# and a pale sky alike.
EFFECTS = {
    # Where a letter lands in its box: a ring of twinkles that bursts out around it, turns and
    # shrinks away within about 0.8 s.
    "decorateParticle.plist": [
        ("textureFileName", "particle_twinkle.png"),
        ("maxParticles", 26), ("duration", 0.06), ("emissionRate", 600.0),
        ("lifespan", 0.8), ("lifespanVariance", 0.15),
        ("speed", 250.0), ("speedVariance", 50.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -140.0),
        ("positionVarianceX", 24.0), ("positionVarianceY", 12.0),
        ("startSize", 44.0), ("startSizeVariance", 8.0),
        ("endSize", 10.0), ("endSizeVariance", 3.0),
        ("palette", "  ".join(PARTY)),
        ("startColor", "1 1 1 1"), ("endColor", "1 1 1 0.7"),
        ("spin", 0.0), ("spinVariance", 300.0),
        ("additive", False),
    ],
    # A spelt word: a burst of stars in every colour out of its picture, all at once and fast,
    # since the next word follows half a second later (after the last word they fall, shrinking).
    "endLevelFireworks.plist": [
        ("textureFileName", "particle_star.png"),
        ("maxParticles", 80), ("duration", 0.04), ("emissionRate", 2400.0),
        ("lifespan", 1.3), ("lifespanVariance", 0.3),
        ("speed", 700.0), ("speedVariance", 180.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -520.0),
        ("positionVarianceX", 30.0), ("positionVarianceY", 30.0),
        ("startSize", 52.0), ("startSizeVariance", 12.0),
        ("endSize", 14.0), ("endSizeVariance", 4.0),
        ("palette", "  ".join(PARTY)),
        ("startColor", "1 1 1 1"), ("endColor", "1 1 1 0.8"),
        ("spin", 0.0), ("spinVariance", 360.0),
        ("additive", False),
    ],
    # A completed memory board: golden stars bursting all over it for two seconds.
    "fW_Yellow.plist": [
        ("textureFileName", "particle_star.png"),
        ("maxParticles", 300), ("duration", 1.8), ("emissionRate", 170.0),
        ("lifespan", 1.3), ("lifespanVariance", 0.4),
        ("speed", 280.0), ("speedVariance", 120.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -240.0),
        ("positionVarianceX", 360.0), ("positionVarianceY", 200.0),
        ("startSize", 58.0), ("startSizeVariance", 16.0),
        ("endSize", 8.0), ("endSizeVariance", 3.0),
        ("palette", "  ".join(GOLDEN)),
        ("startColor", "1 1 1 1"), ("endColor", "1 1 1 0.75"),
        ("spin", 0.0), ("spinVariance", 240.0),
        ("additive", False),
    ],
}

RIM = (120, 120, 120, 255)  # tinted to a darker shade of each particle's colour
CORE = (255, 255, 255, 255)


def star_texture():
    """A plump five-pointed star with a rim."""
    W, H = size("particle_star.png")
    c = Canvas(W, H)
    cx, cy = W / 2, H / 2 + 3
    c.polygon(paint.star(cx, cy, W * 0.49, W * 0.25), fill=RIM)
    c.polygon(paint.star(cx, cy, W * 0.40, W * 0.205), fill=CORE)
    return c.result()


def twinkle_texture():
    """A four-pointed twinkle with a round heart and a rim."""
    W, H = size("particle_twinkle.png")
    c = Canvas(W, H)
    cx, cy = W / 2, H / 2
    c.polygon(paint.star(cx, cy, W * 0.49, W * 0.17, points=4), fill=RIM)
    c.circle(cx, cy, W * 0.2, fill=RIM)
    c.polygon(paint.star(cx, cy, W * 0.41, W * 0.12, points=4), fill=CORE)
    c.circle(cx, cy, W * 0.15, fill=CORE)
    return c.result()


def value(v):
    if v is True:
        return "<true/>"
    if v is False:
        return "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%g</real>" % v
    return "<string>%s</string>" % v


def plist(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    lines += ["  <key>%s</key>%s" % (k, value(v)) for k, v in entries]
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines).encode("utf-8")


def builders():
    return {name: (lambda e=entries: plist(e)) for name, entries in EFFECTS.items()}


def pictures():
    """The textures the descriptions name."""
    return {"particle_star.png": star_texture, "particle_twinkle.png": twinkle_texture}
