#!/usr/bin/env python3
"""Writes the factory's particle effects as templates under data/Effects.

Run from anywhere: python3 tools/make_effects.py. The output is committed. Each template is a
tree of parts: a particle system ("particle") or a group of parts ("group"). Standard library only.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Effects")

GOLD = [1.0, 0.82, 0.2, 1.0]
FADE = [1.0, 1.0, 1.0, 0.0]


def particle(duration, lifetime, speed, size, colour, rate=0.0, bursts=(), most=40, angle=0.0,
             gravity=0.0, size_at_end=1.0, colour_at_end=FADE, loop=False):
    settings = {
        "duration": duration, "loop": loop, "startLifetime": lifetime, "startSpeed": speed,
        "startSize": size, "startColor": colour, "rateOverTime": rate, "maxParticles": most,
        "shapeAngle": angle, "gravity": gravity, "sizeAtEnd": size_at_end, "colorAtEnd": colour_at_end,
    }
    if bursts:
        settings["bursts"] = [{"time": t, "count": n} for t, n in bursts]
    return {"kind": "particle", "particle": settings}


def group(*children):
    return {"kind": "group", "children": list(children)}


EFFECTS = {
    # Coins thrown up over the warehouse when a payout arrives; they fall back and fade.
    "coin_burst": dict(particle(0.6, 0.9, 3.2, 0.28, GOLD, bursts=[(0.0, 18)], angle=35, gravity=0.8,
                                size_at_end=0.6), lockRotation=True),
    # A floor's level-up: a ring of light blue sparks bursting out, then a rising glitter.
    "level_up_sparkle": group(
        particle(0.8, 0.7, 1.6, 0.16, [1.0, 1.0, 0.7, 1.0], rate=40, most=60, angle=25, size_at_end=0.3),
        particle(0.3, 0.6, 3.5, 0.3, [0.4, 0.9, 1.0, 1.0], bursts=[(0.0, 14)], most=20, angle=180,
                 size_at_end=0.2),
    ),
    # A manager's skill set off: orange sparks swirl up from the machine for a moment.
    "skill_burst": group(
        particle(1.0, 0.8, 2.2, 0.22, [1.0, 0.55, 0.1, 1.0], rate=30, most=40, angle=40, gravity=-0.1,
                 size_at_end=0.2, colour_at_end=[1.0, 1.0, 0.4, 0.0]),
        particle(0.2, 0.5, 3.0, 0.35, [1.0, 0.9, 0.5, 1.0], bursts=[(0.0, 10)], most=10, angle=70,
                 size_at_end=0.3),
    ),
    # Smoke that rises slowly and spreads as it thins.
    "smoke_puff": dict(particle(1.0, 1.2, 0.8, 0.6, [0.85, 0.85, 0.85, 0.8], rate=12, most=30, angle=15,
                                size_at_end=1.8), lockRotation=True),
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, effect in sorted(EFFECTS.items()):
        with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(effect, out, indent=2, sort_keys=True)
            out.write("\n")


if __name__ == "__main__":
    main()
