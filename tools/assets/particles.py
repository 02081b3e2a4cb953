"""The particle descriptions: property lists of emitter settings (design units, seconds;
angles in degrees, 0 = right, 90 = up). Particles are drawn as soft round dots, so no
texture is named."""

EFFECTS = {
    # A short sparkle where a letter lands in its box.
    "decorateParticle.plist": [
        ("maxParticles", 40), ("duration", 0.15), ("emissionRate", 260.0),
        ("lifespan", 0.5), ("lifespanVariance", 0.2),
        ("speed", 150.0), ("speedVariance", 60.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -220.0),
        ("positionVarianceX", 24.0), ("positionVarianceY", 10.0),
        ("startSize", 14.0), ("startSizeVariance", 5.0),
        ("endSize", 3.0), ("endSizeVariance", 1.0),
        ("startColor", "1 0.95 0.45 1"), ("startColorVariance", "0 0.05 0.2 0"),
        ("endColor", "1 0.6 0.2 0"), ("endColorVariance", "0 0 0 0"),
        ("additive", True),
    ],
    # Many-coloured fireworks around the picture of a spelt word.
    "endLevelFireworks.plist": [
        ("maxParticles", 260), ("duration", 1.6), ("emissionRate", 160.0),
        ("lifespan", 1.2), ("lifespanVariance", 0.4),
        ("speed", 240.0), ("speedVariance", 90.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -160.0),
        ("positionVarianceX", 130.0), ("positionVarianceY", 110.0),
        ("startSize", 22.0), ("startSizeVariance", 8.0),
        ("endSize", 4.0), ("endSizeVariance", 2.0),
        ("startColor", "0.7 0.5 0.5 1"), ("startColorVariance", "0.3 0.5 0.5 0"),
        ("endColor", "1 1 1 0"), ("endColorVariance", "0 0 0 0"),
        ("additive", True),
    ],
    # Yellow fireworks over the whole memory board.
    "fW_Yellow.plist": [
        ("maxParticles", 320), ("duration", 2.0), ("emissionRate", 160.0),
        ("lifespan", 1.4), ("lifespanVariance", 0.4),
        ("speed", 300.0), ("speedVariance", 100.0),
        ("angle", 90.0), ("angleVariance", 180.0),
        ("gravityX", 0.0), ("gravityY", -180.0),
        ("positionVarianceX", 300.0), ("positionVarianceY", 170.0),
        ("startSize", 24.0), ("startSizeVariance", 8.0),
        ("endSize", 4.0), ("endSizeVariance", 2.0),
        ("startColor", "1 0.88 0.2 1"), ("startColorVariance", "0 0.1 0.15 0"),
        ("endColor", "1 0.55 0 0"), ("endColorVariance", "0 0 0 0"),
        ("additive", True),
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
