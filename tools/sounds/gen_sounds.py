#!/usr/bin/env python3
"""Synthesises the game's sounds and music and writes the audio manager's template.

Every clip is made from sine, square and noise voices with simple envelopes and filters and
a fixed random seed, so a run on an unchanged script reproduces the committed files byte
for byte. Only the Python standard library is used. Run from anywhere:

    python3 tools/sounds/gen_sounds.py

Outputs (mono 16-bit PCM WAV)
  resources/Audio/Sound/<SoundIds name>.wav   one clip per SoundIds member (loops where the
                                              game loops them: menu music, helicopters)
  resources/Audio/Gun/Gun<id>.wav             one shot per gun of data/Gun.csv
  resources/Audio/Music/<track>.wav           scene music: three scene types, then the
                                              three boss tracks (the order PlayBg indexes)
  resources/Audio/AudioManager.json           the AudioManager object with every source
"""

import csv
import io
import json
import math
import os
import random
import struct
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
AUDIO = os.path.join(ROOT, "resources", "Audio")
GUN_TABLE = os.path.join(ROOT, "resources", "data", "Gun.csv")

FX_RATE = 22050     # effects and guns
MUSIC_RATE = 16000  # loops: lower rate keeps the files small
SEED = 7321

# SoundIds in value order (the C++ enumeration fx/SoundIds.h must match).
SOUND_IDS = [
    "Bgm_menu", "Bgm_game", "Ui_button", "Ui_buy", "Ui_upgrade", "Game_win", "Game_lose", "Ui_gold",
    "Ui_number", "Game_walk", "Ui_supplybox", "Ui_supply", "Game_gunhit", "Game_bomb", "Game_carbomb",
    "Game_copterbomb", "Game_copter", "Game_copterwithgun", "Ui_supply1", "Ui_openbox", "Game_HeadShot",
    "Game_bombsp",
]
LOOPED_SOUNDS = {"Bgm_menu", "Bgm_game", "Game_copter", "Game_copterwithgun"}
LOOPED_GUNS = {503, 901}  # the gatling and the jeep's machine gun run while the trigger is held

# bgAudio order: scene types 1-3, then the boss tracks of scene types 1-3.
MUSIC = ["Bg_scene1", "Bg_scene2", "Bg_scene3", "Bg_boss1", "Bg_boss2", "Bg_boss3"]

rng = random.Random(SEED)

# ----------------------------------------------------------------------------- primitives


def silence(seconds, rate=FX_RATE):
    return [0.0] * int(round(seconds * rate))


def note_freq(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def osc(kind, phase):
    """One sample of a waveform at a phase measured in cycles."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "tri":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    raise ValueError(kind)


def tone(freq, seconds, kind="sine", attack=0.005, decay=None, rate=FX_RATE, sweep_to=None, vibrato=0.0):
    """A tone with a linear attack and an exponential (decay given) or linear release."""
    n = int(round(seconds * rate))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 6 * t)
        phase += f / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else max(0.0, 1.0 - t / seconds)
        out.append(osc(kind, phase) * env)
    return out


def noise(seconds, decay=None, rate=FX_RATE, attack=0.001):
    n = int(round(seconds * rate))
    out = []
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else max(0.0, 1.0 - t / seconds)
        out.append(rng.uniform(-1.0, 1.0) * env)
    return out


def lowpass(samples, cutoff, rate=FX_RATE):
    """One-pole low-pass filter."""
    a = 1.0 - math.exp(-2 * math.pi * cutoff / rate)
    y = 0.0
    out = []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff, rate=FX_RATE):
    low = lowpass(samples, cutoff, rate)
    return [x - l for x, l in zip(samples, low)]


def mix(*tracks, gains=None):
    n = max(len(t) for t in tracks)
    gains = gains or [1.0] * len(tracks)
    out = [0.0] * n
    for t, g in zip(tracks, gains):
        for i, x in enumerate(t):
            out[i] += g * x
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def place(target, samples, at_seconds, gain=1.0, rate=FX_RATE, wrap=False):
    """Adds samples into target at a time; with wrap the tail continues at the start."""
    start = int(round(at_seconds * rate))
    n = len(target)
    for i, x in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        target[j] += gain * x


def am(samples, rate_hz, depth, rate=FX_RATE):
    """Amplitude modulation (the chop of a rotor)."""
    return [x * (1.0 - depth + depth * (0.5 + 0.5 * math.sin(2 * math.pi * rate_hz * i / rate)))
            for i, x in enumerate(samples)]


def normalise(samples, peak=0.85):
    m = max((abs(x) for x in samples), default=0.0)
    if m <= 0:
        raise ValueError("silent clip")
    return [x * peak / m for x in samples]


def fade_edges(samples, seconds=0.004, rate=FX_RATE):
    """Removes clicks at the start and end of one-shot clips."""
    n = min(len(samples) // 2, int(seconds * rate))
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def write_wav(path, samples, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in samples)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    data = buf.getvalue()
    old = open(path, "rb").read() if os.path.exists(path) else None
    if old != data:
        with open(path, "wb") as f:
            f.write(data)
    return len(data)


# ----------------------------------------------------------------------------- effects


def explosion(seconds, body_hz, crack=0.4):
    rumble = lowpass(noise(seconds, decay=seconds / 3.5, attack=0.003), 400)
    boom = tone(body_hz, seconds, "sine", attack=0.002, decay=seconds / 4, sweep_to=body_hz * 0.45)
    snap = highpass(noise(0.12, decay=0.03), 2000)
    return mix(rumble, boom, snap, gains=[1.0, 0.8, crack])


def rotor(seconds, chop_hz, tone_hz, rate=FX_RATE):
    # Whole chop cycles and whole tone cycles in the clip, so the loop joins without a click.
    chop_hz = round(chop_hz * seconds) / seconds
    tone_hz = round(tone_hz * seconds) / seconds
    n = int(round(seconds * rate))
    # Filtering the noise twice over and keeping the second pass makes the end flow into the
    # start.
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    base = lowpass(raw + raw, 700, rate)[n:]
    hum = [0.35 * math.sin(2 * math.pi * tone_hz * i / rate) for i in range(n)]
    return am(mix(base, hum), chop_hz, 0.85, rate)


def chime(freqs, step, length, kind="sine"):
    out = silence(step * (len(freqs) - 1) + length)
    for k, f in enumerate(freqs):
        place(out, mix(tone(f, length, kind, decay=length / 3), tone(2 * f, length, "sine", decay=length / 5),
                       gains=[1.0, 0.3]), k * step)
    return out


def make_effect(name):
    a4 = note_freq
    if name == "Ui_button":
        return mix(tone(1400, 0.07, "sine", decay=0.015), tone(700, 0.07, "tri", decay=0.02), gains=[0.8, 0.5])
    if name == "Ui_buy":
        return chime([a4(3), a4(7), a4(10), a4(15)], 0.07, 0.25, "tri")
    if name == "Ui_upgrade":
        return mix(tone(400, 0.5, "saw", attack=0.01, sweep_to=1600), chime([a4(15), a4(19)], 0.2, 0.3),
                   gains=[0.35, 0.8])
    if name == "Game_win":
        return chime([a4(3), a4(7), a4(10), a4(15), a4(10), a4(15)], 0.16, 0.7, "square")
    if name == "Game_lose":
        return chime([a4(3), a4(2), a4(0), a4(-4)], 0.28, 0.8, "tri")
    if name == "Ui_gold":
        return chime([a4(24), a4(31)], 0.06, 0.25)
    if name == "Ui_number":
        return tone(2000, 0.04, "square", decay=0.008)
    if name == "Game_walk":
        return mix(lowpass(noise(0.12, decay=0.025), 900), tone(90, 0.12, "sine", decay=0.03), gains=[1.0, 0.6])
    if name == "Ui_supplybox":
        return mix(lowpass(noise(0.5, decay=0.2, attack=0.15), 1500), chime([a4(10), a4(17)], 0.2, 0.3),
                   gains=[0.8, 0.5])
    if name == "Ui_supply":
        return tone(880, 0.2, "tri", decay=0.06, sweep_to=1320)
    if name == "Game_gunhit":
        return mix(highpass(noise(0.1, decay=0.02), 1500), tone(300, 0.1, "sine", decay=0.02), gains=[1.0, 0.5])
    if name == "Game_bomb":
        return explosion(1.2, 80)
    if name == "Game_carbomb":
        return mix(explosion(1.6, 60), explosion(1.6, 110, crack=0.2), gains=[1.0, 0.5])
    if name == "Game_copterbomb":
        return mix(explosion(1.6, 70), lowpass(noise(1.6, decay=0.8), 2500), gains=[1.0, 0.3])
    if name == "Game_copter":
        return rotor(1.0, 11, 55)
    if name == "Game_copterwithgun":
        return rotor(1.0, 15, 70)
    if name == "Ui_supply1":
        return chime([a4(12), a4(19), a4(24)], 0.06, 0.25, "tri")
    if name == "Ui_openbox":
        sparkle = silence(0.7)
        for k in range(7):
            place(sparkle, tone(rng.uniform(1800, 3600), 0.2, "sine", decay=0.05), 0.08 * k, 0.6)
        return mix(sparkle, lowpass(noise(0.3, decay=0.08), 1200), gains=[1.0, 0.5])
    if name == "Game_HeadShot":
        return mix(tone(1900, 0.3, "sine", decay=0.08), tone(2870, 0.3, "sine", decay=0.05),
                   highpass(noise(0.05, decay=0.01), 3000), gains=[0.8, 0.5, 0.7])
    if name == "Game_bombsp":
        zap = tone(1200, 0.8, "square", attack=0.002, decay=0.2, sweep_to=150, vibrato=0.05)
        return mix(explosion(0.8, 95), zap, gains=[1.0, 0.35])
    raise KeyError(name)


# ----------------------------------------------------------------------------- guns


def gun_shot(gun_id, gun_type):
    """A shot by weapon kind; the id varies the pitch so guns of one kind differ."""
    r = random.Random(SEED + gun_id)
    pitch = r.uniform(0.85, 1.2)
    if gun_type == 1:    # pistol: short sharp crack
        body = mix(highpass(noise(0.18, decay=0.035), 1200), tone(220 * pitch, 0.18, "sine", decay=0.03))
    elif gun_type == 2:  # rifle
        body = mix(lowpass(noise(0.22, decay=0.05), 3500 * pitch), tone(140 * pitch, 0.22, "sine", decay=0.04),
                   gains=[1.0, 0.7])
    elif gun_type == 3:  # submachine gun: light and fast
        body = mix(highpass(noise(0.12, decay=0.025), 900), tone(260 * pitch, 0.12, "square", decay=0.015),
                   gains=[1.0, 0.3])
    elif gun_type == 4:  # marksman rifles and launchers: heavy report with a tail
        body = mix(lowpass(noise(0.5, decay=0.12), 2200 * pitch), tone(90 * pitch, 0.5, "sine", decay=0.1),
                   highpass(noise(0.06, decay=0.01), 3000), gains=[1.0, 0.9, 0.5])
    elif gun_type == 5:  # machine guns
        body = mix(lowpass(noise(0.16, decay=0.04), 2800 * pitch), tone(110 * pitch, 0.16, "sine", decay=0.035),
                   gains=[1.0, 0.8])
    elif gun_type == 6:  # shotgun: wide blast and a pump click
        blast = mix(lowpass(noise(0.45, decay=0.1), 1800), tone(75, 0.45, "sine", decay=0.08), gains=[1.0, 0.9])
        body = concat(blast, silence(0.05), tone(1800, 0.04, "square", decay=0.006), silence(0.03),
                      tone(1500, 0.04, "square", decay=0.006))
    elif gun_type == 7:  # rocket launcher: thump and hiss
        body = mix(tone(70, 0.7, "sine", decay=0.15), lowpass(noise(0.7, decay=0.3, attack=0.02), 3000),
                   gains=[1.0, 0.6])
    elif gun_type == 8:  # grenade: pin and throw swish
        body = concat(tone(2400, 0.05, "square", decay=0.008), silence(0.08),
                      lowpass(noise(0.3, decay=0.12, attack=0.08), 1800))
    else:                # mounted jeep guns
        body = mix(lowpass(noise(0.25, decay=0.06), 2000 * pitch), tone(80 * pitch, 0.25, "sine", decay=0.06),
                   gains=[1.0, 1.0])
    if gun_id in LOOPED_GUNS:
        # A rattle of whole shots that loops while the trigger is held.
        shots = 8
        period = 0.07
        loop = silence(shots * period)
        for k in range(shots):
            place(loop, body, k * period, 1.0 if k % 2 == 0 else 0.85, wrap=True)
        return loop
    return fade_edges(body)


def read_guns():
    with open(GUN_TABLE, newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    id_col, type_col = header.index("id"), header.index("type")
    return [(int(r[id_col]), int(r[type_col])) for r in rows[3:] if r]


# ----------------------------------------------------------------------------- music

BPM = 120
BEAT = 60.0 / BPM

# Per track: scale root (semitones from A4), chord roots of the bars, lead voice, drums.
TRACKS = {
    "Bgm_menu": dict(root=-9, bars=[0, 5, 7], lead="tri", kick=[0, 2], snare=[], hat=2, minor=False, bass="tri"),
    "Bgm_game": dict(root=-7, bars=[0, 3], lead="square", kick=[0, 1, 2, 3], snare=[1, 3], hat=4, minor=True,
                     bass="saw"),
    "Bg_scene1": dict(root=-7, bars=[0, 5, 3], lead="tri", kick=[0, 2.5], snare=[1, 3], hat=2, minor=True,
                      bass="saw"),
    "Bg_scene2": dict(root=-4, bars=[0, 8, 3], lead="sine", kick=[0, 2], snare=[3], hat=2, minor=True, bass="tri"),
    "Bg_scene3": dict(root=-2, bars=[0, 7, 5], lead="square", kick=[0, 1.5, 2], snare=[1, 3], hat=4, minor=True,
                      bass="saw"),
    "Bg_boss1": dict(root=-9, bars=[0, 1, 0], lead="saw", kick=[0, 1, 2, 3], snare=[1, 3], hat=4, minor=True,
                     bass="square"),
    "Bg_boss2": dict(root=-6, bars=[0, 6, 1], lead="square", kick=[0, 0.5, 2, 2.5], snare=[1, 3], hat=4, minor=True,
                     bass="saw"),
    "Bg_boss3": dict(root=-4, bars=[0, 3, 6], lead="saw", kick=[0, 1, 2, 3], snare=[1, 3, 3.5], hat=4, minor=True,
                     bass="square"),
}


def music_loop(name):
    track = TRACKS[name]
    r = random.Random(SEED + sum(map(ord, name)))
    rate = MUSIC_RATE
    bars = track["bars"]
    length = len(bars) * 4 * BEAT
    out = [0.0] * int(round(length * rate))
    third = 3 if track["minor"] else 4
    scale = [0, 2, third, 5, 7, 8 if track["minor"] else 9, 10 if track["minor"] else 11]
    kick = tone(60, 0.25, "sine", attack=0.001, decay=0.06, rate=rate, sweep_to=35)
    snare = mix(highpass(noise(0.18, decay=0.05, rate=rate), 1000, rate), tone(190, 0.18, "tri", decay=0.03,
                                                                               rate=rate), gains=[0.8, 0.4])
    hat = highpass(noise(0.05, decay=0.01, rate=rate), 4000, rate)
    for b, chord in enumerate(bars):
        bar_start = b * 4 * BEAT
        root = track["root"] + chord
        # Bass on every beat, an octave down.
        for beat in range(4):
            f = note_freq(root - 24 + (7 if beat == 2 else 0))
            place(out, tone(f, BEAT * 0.9, track["bass"], attack=0.01, decay=0.25, rate=rate), bar_start + beat * BEAT,
                  0.5, rate, wrap=True)
        # Pad: the chord held through the bar.
        for step in (0, third, 7):
            place(out, tone(note_freq(root - 12 + step), 4 * BEAT, "sine", attack=0.3, rate=rate),
                  bar_start, 0.12, rate, wrap=True)
        # Lead: eighth notes from the scale, with rests.
        for k in range(8):
            if r.random() < 0.3:
                continue
            degree = r.choice(scale)
            f = note_freq(root + degree + (12 if r.random() < 0.3 else 0))
            place(out, tone(f, BEAT * 0.45, track["lead"], attack=0.005, decay=0.12, rate=rate),
                  bar_start + k * BEAT / 2, 0.22, rate, wrap=True)
        for t in track["kick"]:
            place(out, kick, bar_start + t * BEAT, 0.9, rate, wrap=True)
        for t in track["snare"]:
            place(out, snare, bar_start + t * BEAT, 0.5, rate, wrap=True)
        for k in range(track["hat"] * 4):
            place(out, hat, bar_start + k * BEAT * 4 / (track["hat"] * 4), 0.25, rate, wrap=True)
    return out


# ----------------------------------------------------------------------------- template


def source(name, clip, loop, volume):
    comp = {"type": "AudioSource", "clip": clip, "playOnAwake": False}
    if loop:
        comp["loop"] = True
    if volume != 1.0:
        comp["volume"] = volume
    return {"name": name, "components": [comp]}


def write_template(guns):
    sounds = [source(n, "Audio/Sound/" + n, n in LOOPED_SOUNDS, 0.6 if n.startswith("Bgm") else 1.0)
              for n in SOUND_IDS]
    gun_sources = [source("Gun%d" % gid, "Audio/Gun/Gun%d" % gid, gid in LOOPED_GUNS, 0.8) for gid, _ in guns]
    music = [source(n, "Audio/Music/" + n, True, 0.6) for n in MUSIC]
    doc = {
        "name": "AudioManager",
        "components": [{
            "type": "AudioManager",
            "soundIds": list(range(len(SOUND_IDS))),
            "audioSources": ["Sound/" + n for n in SOUND_IDS],
            "gunAudio": ["Gun/Gun%d" % gid for gid, _ in guns],
            "bgAudio": ["Music/" + n for n in MUSIC],
        }],
        "children": [
            {"name": "Sound", "children": sounds},
            {"name": "Gun", "children": gun_sources},
            {"name": "Music", "children": music},
        ],
    }
    path = os.path.join(AUDIO, "AudioManager.json")
    text = json.dumps(doc, indent=1) + "\n"
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as f:
            f.write(text)


def main():
    total = 0
    for name in SOUND_IDS:
        if name in TRACKS:
            total += write_wav(os.path.join(AUDIO, "Sound", name + ".wav"), normalise(music_loop(name), 0.7),
                               MUSIC_RATE)
        else:
            clip = make_effect(name)
            if name not in LOOPED_SOUNDS:
                clip = fade_edges(clip)
            total += write_wav(os.path.join(AUDIO, "Sound", name + ".wav"), normalise(clip), FX_RATE)
    guns = read_guns()
    for gid, gtype in guns:
        total += write_wav(os.path.join(AUDIO, "Gun", "Gun%d.wav" % gid), normalise(gun_shot(gid, gtype)), FX_RATE)
    for name in MUSIC:
        total += write_wav(os.path.join(AUDIO, "Music", name + ".wav"), normalise(music_loop(name), 0.7), MUSIC_RATE)
    write_template(guns)
    print("wrote %d clips, %.0f KB" % (len(SOUND_IDS) + len(guns) + len(MUSIC), total / 1024.0))


if __name__ == "__main__":
    main()
