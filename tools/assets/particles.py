"""The particle descriptions: property lists of emitter settings (design units, seconds;
angles in degrees, 0 = right, 90 = up). Particles are drawn as soft round dots, so no
texture is named. Each effect is a burst that stops by itself (its duration is set), since
the screens never remove them."""

# The effects are drawn with plain (not additive) blending in full colours, so that they
# show over white cards and a pale sky alike.
EFFECTS = {
    # A short burst of gold sparks where a letter lands in its box.
    "decorateParticle.plist": [
        ("maxParticles", 70), ("duration", 0.2), ("emissionRate", 400.0),
        ("lifespan", 0.6), ("lifespanVariance", 0.2),
        ("speed", 190.0), ("speedVariance", 70.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -300.0),
        ("positionVarianceX", 30.0), ("positionVarianceY", 12.0),
        ("startSize", 24.0), ("startSizeVariance", 6.0),
        ("endSize", 8.0), ("endSizeVariance", 2.0),
        ("startColor", "1 0.78 0.1 1"), ("startColorVariance", "0 0.15 0.1 0"),
        ("endColor", "1 0.45 0.1 0"), ("endColorVariance", "0 0.1 0 0"),
        ("additive", False),
    ],
    # Many-coloured fireworks around the picture of a spelt word. The next word follows
    # half a second later, so they burst at once.
    "endLevelFireworks.plist": [
        ("maxParticles", 150), ("duration", 0.25), ("emissionRate", 600.0),
        ("lifespan", 1.2), ("lifespanVariance", 0.3),
        ("speed", 420.0), ("speedVariance", 120.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -320.0),
        ("positionVarianceX", 150.0), ("positionVarianceY", 130.0),
        ("startSize", 40.0), ("startSizeVariance", 10.0),
        ("endSize", 16.0), ("endSizeVariance", 4.0),
        ("startColor", "0.85 0.55 0.55 1"), ("startColorVariance", "0.15 0.45 0.45 0"),
        ("endColor", "0.85 0.55 0.55 0"), ("endColorVariance", "0.15 0.45 0.45 0"),
        ("additive", False),
    ],
    # Golden fireworks over the whole memory board.
    "fW_Yellow.plist": [
        ("maxParticles", 480), ("duration", 2.0), ("emissionRate", 260.0),
        ("lifespan", 1.4), ("lifespanVariance", 0.4),
        ("speed", 320.0), ("speedVariance", 120.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -200.0),
        ("positionVarianceX", 320.0), ("positionVarianceY", 190.0),
        ("startSize", 36.0), ("startSizeVariance", 10.0),
        ("endSize", 10.0), ("endSizeVariance", 3.0),
        ("startColor", "1 0.86 0.12 1"), ("startColorVariance", "0 0.12 0.12 0"),
        ("endColor", "1 0.45 0.05 0"), ("endColorVariance", "0 0.1 0 0"),
        ("additive", False),
    ],
}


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
