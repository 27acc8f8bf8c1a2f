#!/usr/bin/env python3
"""Writes the game's music and sound effects as WAV files under data/Audio, synthesised from
notes and noise (no recorded sound). Deterministic: the same run writes the same bytes.

Run from anywhere: python3 tools/synthesize_audio.py. The output is committed; tools/PackBundles
packs each clip into a bundle of its own. Standard library only.
"""
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Audio")
RATE = 22050


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def wave_at(kind, phase):
    p = phase % 1.0
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "triangle":
        return 4 * abs(p - 0.5) - 1
    if kind == "saw":
        return 2 * p - 1
    return math.sin(2 * math.pi * p)


def envelope(t, length, attack=0.01, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(buf, start, length, freq, kind="sine", volume=0.3, slide=0.0, decay=0.0):
    """Adds a tone to buf; slide moves the frequency by that factor over the tone."""
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        if first + i >= len(buf):
            break
        t = i / RATE
        f = freq * (1 + slide * t / length)
        phase += f / RATE
        level = volume * envelope(t, length) * (math.exp(-decay * t) if decay else 1.0)
        buf[first + i] += level * wave_at(kind, phase)


def noise(buf, start, length, volume=0.2, decay=20.0, seed=1):
    rng = random.Random(seed)
    first = int(start * RATE)
    last = 0.0
    for i in range(int(length * RATE)):
        if first + i >= len(buf):
            break
        t = i / RATE
        sample = rng.uniform(-1, 1)
        last = 0.6 * last + 0.4 * sample  # a little softer than white noise
        buf[first + i] += volume * last * math.exp(-decay * t) * envelope(t, length, 0.002, 0.02)


def write(path, buf):
    full = os.path.join(ROOT, path + ".wav")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in buf))
    gain = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in buf)
    with wave.open(full, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def music(path, chords, melody, beat, lead="square", seed=3):
    """A loop: one chord per bar of four beats, a bass on each beat, the melody on eighths, and a
    hi-hat of noise on the off-beats."""
    bar = 4 * beat
    buf = silence(bar * len(chords))
    for index, chord in enumerate(chords):
        start = index * bar
        for n in chord:
            tone(buf, start, bar, note(n), "triangle", 0.06)
        for b in range(4):
            tone(buf, start + b * beat, beat * 0.9, note(chord[0]) / 2, "sine", 0.25, decay=3.0)
            noise(buf, start + b * beat + beat / 2, 0.05, 0.08, 60.0, seed + index * 4 + b)
    for index, n in enumerate(melody):
        if n:
            tone(buf, index * beat / 2, beat / 2 * 0.95, note(n), lead, 0.07)
    write(path, buf)


def chime(path, notes, step=0.08, kind="sine", length=0.25, volume=0.35):
    buf = silence(step * len(notes) + length)
    for i, n in enumerate(notes):
        tone(buf, i * step, length, note(n), kind, volume, decay=6.0)
    write(path, buf)


def sweep(path, start_note, factor, length, kind="sine", volume=0.35):
    buf = silence(length)
    tone(buf, 0, length, note(start_note), kind, volume, slide=factor - 1)
    write(path, buf)


def thump(path, freq, length, seed, volume=0.4):
    buf = silence(length)
    tone(buf, 0, length, freq, "sine", volume, slide=-0.5, decay=12.0)
    noise(buf, 0, length, volume * 0.5, 25.0, seed)
    write(path, buf)


def main():
    # Music: three loops, each a whole number of bars so they loop without a seam.
    music("music/factory_theme",
          [["C3", "E3", "G3"], ["A2", "C3", "E3"], ["F2", "A2", "C3"], ["G2", "B2", "D3"]] * 2,
          ["E5", "G5", "A5", "G5", "E5", "D5", "C5", None,
           "C5", "E5", "A5", "G5", "E5", None, "D5", None,
           "F5", "A5", "C6", "A5", "G5", "F5", "E5", None,
           "D5", "G5", "B5", "A5", "G5", None, None, None] * 2, 0.25)
    music("music/intro_theme",
          [["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["G2", "Bb2", "D3"], ["A2", "C#3", "E3"]],
          ["A4", None, "D5", "E5", "F5", None, "E5", "D5",
           "F5", None, "D5", "Bb4", "D5", None, None, None,
           "G4", "Bb4", "D5", "G5", "F5", "E5", "D5", None,
           "E5", None, "C#5", None, "A4", None, None, None], 0.3, "triangle", 7)
    music("music/loading_theme",
          [["F3", "A3", "C4"], ["G3", "Bb3", "D4"]],
          ["C5", "F5", "A5", "F5", "C5", "F5", "A5", "C6",
           "D5", "G5", "Bb5", "G5", "D5", "G5", "Bb5", "D6"], 0.25, "sine", 11)

    # Boot and interface.
    chime("sfx/logo", ["C5", "E5", "G5", "C6"], 0.12, "triangle", 0.6)
    chime("sfx/ui/click", ["A5"], 0.0, "square", 0.05, 0.2)
    sweep("sfx/ui/panel_open", "E5", 1.6, 0.15, "triangle")
    # Factory screen cues.
    chime("sfx/game/new_machine", ["G4", "C5", "E5", "G5"], 0.07, "square", 0.3, 0.25)
    chime("sfx/game/levelup_machine", ["C5", "G5"], 0.06, "triangle", 0.25)
    sweep("sfx/game/use_boost", "C4", 3.0, 0.5, "saw", 0.2)
    chime("sfx/game/use_instant_cash", ["E6", "B5", "E6", "G#6"], 0.05, "sine", 0.2)
    chime("sfx/effects/currency_collect", ["B5", "E6"], 0.05, "square", 0.12, 0.15)
    chime("sfx/effects/super_cash_collect", ["E6", "G#6", "B6", "E7"], 0.04, "sine", 0.2)
    # Machines.
    buf = silence(2.0)
    for i in range(8):
        tone(buf, i * 0.25, 0.2, 70 + 10 * (i % 2), "saw", 0.12)
        noise(buf, i * 0.25, 0.1, 0.05, 30.0, 40 + i)
    write("sfx/machine/ambient", buf)
    thump("sfx/machine/crushing", 90.0, 0.35, 51)
    chime("sfx/machine/collecting", ["D6", "A6"], 0.05, "triangle", 0.12, 0.25)
    # Story intro, one sound per panel step.
    thump("sfx/intro/frame01", 220.0, 0.4, 61)
    sweep("sfx/intro/frame02", "A4", 0.5, 0.4, "square", 0.2)
    thump("sfx/intro/frame03", 120.0, 0.5, 63)
    chime("sfx/intro/frame04", ["C5", "D5", "E5", "G5", "C6"], 0.06, "square", 0.2, 0.2)
    sweep("sfx/intro/frame05", "G5", 0.4, 0.35, "sine")
    chime("sfx/intro/frame06_1", ["C4", "G4"], 0.2, "saw", 0.4, 0.15)
    chime("sfx/intro/frame06_2", ["E5", "A5"], 0.08, "triangle", 0.3)
    chime("sfx/intro/frame06_3", ["F5", "D5"], 0.1, "sine", 0.3)
    chime("sfx/intro/frame07", ["A4", "C5", "E5"], 0.1, "triangle", 0.35)
    thump("sfx/intro/frame08", 160.0, 0.3, 68)
    sweep("sfx/intro/frame09_1", "C5", 2.0, 0.3, "square", 0.2)
    chime("sfx/intro/frame09_2", ["C6", "E6", "G6", "C7"], 0.05, "sine", 0.25)


if __name__ == "__main__":
    main()
