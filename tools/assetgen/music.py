# SPDX-License-Identifier: MIT
"""The game's three tunes, written out as notes.

Notes are written as short texts: "E5:6" is the E above middle C for 6 units,
"C4+E4+G4:12" a chord, "r:6" a rest. A unit is a twelfth of a beat, so that
sixteenths (3), eighths (6), triplet eighths (4) and quarters (12) are all
whole numbers. Middle C is C4 (MIDI note 60).

Every tune is a type-1 MIDI file: a first track with the tempo and the time
signature, then one track per instrument. All tracks end together, one beat
after the last note has stopped, so that a player that honours the end of
track lets the last chord ring.
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field

import mido

TICKS_PER_BEAT = 480
UNIT = TICKS_PER_BEAT // 12  # ticks in one twelfth of a beat
BAR = 48                     # units in a 4/4 bar

_NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
_SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name: str) -> int:
    m = _NOTE.match(name)
    if not m:
        raise ValueError(f"bad note name {name!r}")
    letter, accidental, octave = m.groups()
    n = _SEMITONE[letter.upper()] + 12 * (int(octave) + 1)
    return n + (1 if accidental == "#" else -1 if accidental == "b" else 0)


@dataclass
class Part:
    """One instrument on one MIDI channel."""

    name: str
    channel: int
    program: int | None  # General MIDI program (0-based); None for drums
    volume: int = 100
    pan: int = 64
    reverb: int = 40
    notes: list[tuple[int, int, int, int]] = field(default_factory=list)  # start, length, key, velocity (ticks)
    cursor: int = 0  # in units

    def play(self, text: str, velocity: int = 96, transpose: int = 0,
             legato: float = 0.9) -> "Part":
        """Appends the notes of `text` at the cursor."""
        for token in text.split():
            pitch, _, length = token.partition(":")
            units = int(length)
            if pitch.lower() != "r":
                for name in pitch.split("+"):
                    key = note_number(name) + transpose
                    ticks = max(UNIT, int(units * UNIT * legato))
                    self.notes.append((self.cursor * UNIT, ticks, key, velocity))
            self.cursor += units
        return self

    def rest(self, units: int) -> "Part":
        self.cursor += units
        return self

    def hit(self, at_units: int, key: int, velocity: int, length: int = 3) -> None:
        """A note at an absolute place, for drums."""
        self.notes.append((at_units * UNIT, length * UNIT, key, velocity))


@dataclass
class Tune:
    name: str
    bpm: float
    parts: list[Part]

    def end_tick(self) -> int:
        """One beat after the last note stops."""
        last = max(start + length for p in self.parts for start, length, _, _ in p.notes)
        return last + TICKS_PER_BEAT

    def seconds(self) -> float:
        return self.end_tick() / TICKS_PER_BEAT * 60.0 / self.bpm

    def midi(self) -> mido.MidiFile:
        end = self.end_tick()
        song = mido.MidiFile(type=1, ticks_per_beat=TICKS_PER_BEAT)
        conductor = mido.MidiTrack()
        conductor.append(mido.MetaMessage("track_name", name=self.name, time=0))
        conductor.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
        conductor.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        conductor.append(mido.MetaMessage("end_of_track", time=end))
        song.tracks.append(conductor)
        for part in self.parts:
            song.tracks.append(_track(part, end))
        return song


def _track(part: Part, end: int) -> mido.MidiTrack:
    ch = part.channel
    head = [mido.MetaMessage("track_name", name=part.name, time=0)]
    if part.program is not None:
        head.append(mido.Message("program_change", channel=ch, program=part.program, time=0))
    head += [
        mido.Message("control_change", channel=ch, control=7, value=part.volume, time=0),
        mido.Message("control_change", channel=ch, control=10, value=part.pan, time=0),
        mido.Message("control_change", channel=ch, control=91, value=part.reverb, time=0),
    ]
    # (tick, order, message): at the same tick a note stops before the next
    # one starts, so repeated notes on one key are heard as separate notes.
    events = []
    for start, length, key, velocity in part.notes:
        events.append((start, 1, key, mido.Message("note_on", channel=ch, note=key, velocity=velocity)))
        events.append((start + length, 0, key, mido.Message("note_off", channel=ch, note=key, velocity=64)))
    events.sort(key=lambda e: (e[0], e[1], e[2]))
    track = mido.MidiTrack(head)
    now = 0
    for tick, _, _, msg in events:
        track.append(msg.copy(time=tick - now))
        now = tick
    track.append(mido.MetaMessage("end_of_track", time=end - now))
    return track


# ---------------------------------------------------------------------------
# Drums (General MIDI percussion keys on channel 10)

KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE, TOM_HI, TOM_MID, TOM_LO = 36, 38, 39, 42, 46, 49, 51, 50, 47, 45
TIMPANI = 47  # the program, not a drum key


def _groove_bar(drums: Part, bar: int, fill: bool = False, crash: bool = False) -> None:
    """A driving four-on-the-floor-and-backbeat bar, with a snare fill in its
    last beat when asked."""
    at = bar * BAR
    for beat in range(4):
        b = at + beat * 12
        drums.hit(b, KICK if beat in (0, 2) else SNARE, 112 if beat in (0, 2) else 104)
        if fill and beat == 3:
            for i, key in enumerate((SNARE, SNARE, TOM_HI, TOM_MID)):
                drums.hit(b + 3 * i, key, 90 + 6 * i)
            continue
        drums.hit(b, HAT, 70)
        drums.hit(b + 6, HAT, 56)
    drums.hit(at + 30, KICK, 96)  # the push on the "and" of three
    if crash:
        drums.hit(at, CRASH, 100, 12)


# ---------------------------------------------------------------------------
# The game music: cheerful and driving, about a minute, no loop


CHORD_TONES = {
    "C": ("C", "E", "G"), "D": ("D", "F#", "A"), "Dm": ("D", "F", "A"),
    "E": ("E", "G#", "B"), "Em": ("E", "G", "B"), "F": ("F", "A", "C"),
    "G": ("G", "B", "D"), "G7": ("G", "B", "F"), "A": ("A", "C#", "E"),
    "Am": ("A", "C", "E"), "Bm": ("B", "D", "F#"),
}


def _chord_keys(chord: str, octave: int) -> list[int]:
    """The chord's tones from its root upwards, starting at `octave`."""
    keys = []
    for name in CHORD_TONES[chord]:
        k = note_number(f"{name}{octave}")
        while keys and k <= keys[-1]:
            k += 12
        keys.append(k)
    return keys


def _bass_bar(bass: Part, chord: str, transpose: int, velocity: int = 100) -> None:
    """Octave-jumping eighths on the root: the engine of the tune."""
    root = _chord_keys(chord, 2)[0] + transpose
    if root < 36:
        root += 12
    for i in range(8):
        key = root + (12 if i % 2 else 0)
        bass.notes.append(((bass.cursor + 6 * i) * UNIT, 5 * UNIT, key, velocity - (10 if i % 2 else 0)))
    bass.cursor += BAR


def _arp_bar(arp: Part, chord: str, transpose: int, velocity: int = 52) -> None:
    """Sixteenth-note broken chord, up and down, the chip-tune shimmer."""
    low = _chord_keys(chord, 4)
    keys = low + [low[0] + 12]
    pattern = [0, 1, 2, 3, 2, 1, 2, 3] * 2
    for i, p in enumerate(pattern):
        arp.notes.append(((arp.cursor + 3 * i) * UNIT, 2 * UNIT, keys[p] + transpose, velocity))
    arp.cursor += BAR


def _stab_bar(brass: Part, chord: str, transpose: int, velocity: int = 80) -> None:
    """Brass chords off the beat: on the "and" of two and on four."""
    keys = [k + transpose for k in _chord_keys(chord, 4)]
    for at, length in ((18, 5), (36, 8)):
        for k in keys:
            brass.notes.append(((brass.cursor + at) * UNIT, length * UNIT, k, velocity))
    brass.cursor += BAR


def _pad_bar(pad: Part, chord: str, transpose: int, velocity: int = 64) -> None:
    keys = [k + transpose for k in _chord_keys(chord, 3)]
    for k in keys:
        pad.notes.append((pad.cursor * UNIT, int(BAR * 0.97) * UNIT, k, velocity))
    pad.cursor += BAR


MELODY_A = [
    "E5:6 G5:6 C6:12 B5:6 G5:6 E5:12",
    "D5:6 G5:6 B5:12 A5:6 G5:6 D5:12",
    "C5:6 E5:6 A5:12 G5:6 E5:6 C5:6 E5:6",
    "B4:6 E5:6 G5:12 G5:6 E5:6 B4:12",
    "A5:12 C6:6 A5:6 F5:12 A5:12",
    "G5:12 E5:6 G5:6 C6:18 r:6",
]
MELODY_A_END_OPEN = ["A5:6 G5:6 F5:6 E5:6 D5:6 C5:6 D5:6 E5:6", "D5:12 G4:6 B4:6 D5:12 F5:12"]
MELODY_A_END_CLOSED = ["F5:6 A5:6 C6:6 A5:6 G5:6 B5:6 D6:6 B5:6", "C6:18 G5:6 E5:6 G5:6 C6:12"]
CHORDS_A_OPEN = ["C", "G", "Am", "Em", "F", "C", "F", "G7"]
CHORDS_A_CLOSED = ["C", "G", "Am", "Em", "F", "C", "F", "C"]

MELODY_B = [
    "A5:18 G5:6 F5:12 C5:12",
    "D5:18 E5:6 D5:12 B4:12",
    "E5:18 G5:6 B5:12 G5:12",
    "A5:24 G5:6 A5:6 C6:12",
    "D6:18 C6:6 A5:12 F5:12",
    "G5:18 F5:6 E5:12 B4:12",
    "B4:12 D5:12 G5:12 B5:12",
    "C#6:12 E6:12 A5:6 B5:6 C#6:6 E6:6",
]
# Ends on A, the dominant of D, because the verse after it climbs to D.
CHORDS_B = ["F", "G", "Em", "Am", "Dm", "Em", "G", "A"]

OUTRO_MELODY = [
    "B5:6 D6:6 G6:12 F#6:6 D6:6 B5:12",
    "C#6:6 E6:6 A6:12 G6:6 E6:6 C#6:12",
    "D6:6 F#6:6 A6:12 A6:6 F#6:6 A6:12",
]
OUTRO_CHORDS = ["G", "A", "D"]


def game_music() -> Tune:
    lead = Part("Square lead", 0, 80, volume=84, pan=64, reverb=30)
    arp = Part("Chip arpeggio", 1, 81, volume=54, pan=40, reverb=30)
    bass = Part("Synth bass", 2, 38, volume=92, pan=64, reverb=10)
    brass = Part("Synth brass", 3, 62, volume=56, pan=90, reverb=40)
    pad = Part("Warm pad", 4, 89, volume=58, pan=64, reverb=60)
    drums = Part("Drums", 9, None, volume=88, pan=64, reverb=20)

    bar = 0

    def section(melody, chords, transpose, with_brass=False, with_pad=False,
                lead_velocity=100, fills=(7,)):
        nonlocal bar
        for text in melody:
            lead.play(text, velocity=lead_velocity, transpose=transpose, legato=0.85)
        for i, chord in enumerate(chords):
            _bass_bar(bass, chord, transpose)
            _arp_bar(arp, chord, transpose)
            if with_brass:
                _stab_bar(brass, chord, transpose)
            else:
                brass.rest(BAR)
            if with_pad:
                _pad_bar(pad, chord, transpose)
            else:
                pad.rest(BAR)
            _groove_bar(drums, bar + i, fill=i in fills, crash=i == 0)
        bar += len(chords)

    # Intro: two bars of the engine alone.
    for i, chord in enumerate(("C", "G7")):
        _bass_bar(bass, chord, 0)
        _arp_bar(arp, chord, 0)
        _groove_bar(drums, i, fill=i == 1, crash=i == 0)
    for p in (lead, brass, pad):
        p.rest(2 * BAR)
    bar = 2

    section(MELODY_A + MELODY_A_END_OPEN, CHORDS_A_OPEN, 0)
    section(MELODY_A + MELODY_A_END_CLOSED, CHORDS_A_CLOSED, 0, with_brass=True)
    section(MELODY_B, CHORDS_B, 0, with_pad=True, lead_velocity=96, fills=(3, 7))
    # Up a whole tone for the last verse: the lift before the end.
    section(MELODY_A + MELODY_A_END_CLOSED, CHORDS_A_CLOSED, 2, with_brass=True, lead_velocity=102)

    # Outro in D: three bars climbing to the close, then the final chord.
    for i, (text, chord) in enumerate(zip(OUTRO_MELODY, OUTRO_CHORDS)):
        lead.play(text, velocity=108, legato=0.85)
        _bass_bar(bass, chord, 0)
        _arp_bar(arp, chord, 0)
        _stab_bar(brass, chord, 0)
        pad.rest(BAR)
        _groove_bar(drums, bar + i, fill=i == 2, crash=i == 0)
    bar += 3
    end_at = bar * BAR
    lead.play("D6:36", velocity=112, legato=1.0)
    brass.play("D4+F#4+A4+D5:36", velocity=96, legato=1.0)
    pad.play("D3+A3+F#4:36", velocity=70, legato=1.0)
    bass.play("D2+D3:36", velocity=110, legato=1.0)
    drums.hit(end_at, CRASH, 118, 36)
    drums.hit(end_at, KICK, 120)
    return Tune("pyonk game music", 150, [lead, arp, bass, brass, pad, drums])


# ---------------------------------------------------------------------------
# The winning fanfare: brass, timpani and a snare roll, about ten seconds


def winning_fanfare() -> Tune:
    trumpet = Part("Trumpet", 0, 56, volume=110, pan=56, reverb=60)
    horns = Part("French horns", 1, 60, volume=96, pan=80, reverb=60)
    brass = Part("Brass section", 2, 61, volume=92, pan=40, reverb=60)
    strings = Part("Strings", 3, 48, volume=84, pan=64, reverb=70)
    timpani = Part("Timpani", 4, TIMPANI, volume=110, pan=64, reverb=50)
    drums = Part("Cymbals and snare", 9, None, volume=96, pan=64, reverb=50)

    trumpet.play("G4:4 G4:4 G4:4 C5:12 E5:12 G5:12", velocity=110, legato=0.8)
    trumpet.play("E5:6 G5:6 C6:24 G5:6 E5:6", velocity=112, legato=0.85)
    trumpet.play("A5:12 C6:6 A5:6 B5:12 D6:12", velocity=114, legato=0.85)
    trumpet.play("C6:4 C6:4 C6:4 D6:6 B5:6 E6:24", velocity=118, legato=0.85)
    trumpet.play("C6:48", velocity=120, legato=1.0)

    horns.play("r:12 E4:12 G4:12 C5:12", velocity=92)
    horns.play("C5:12 E5:24 C5:12", velocity=94)
    horns.play("F4:12 A4:12 G4:12 B4:12", velocity=96)
    horns.play("E4:12 F4:12 G4:24", velocity=100)
    horns.play("E4+G4:48", velocity=104, legato=1.0)

    for chord, units in (("C4+E4+G4", 48), ("C4+E4+G4", 48), ("F3+A3+C4", 24), ("G3+B3+D4", 24),
                         ("C4+E4+G4", 24), ("G3+B3+F4", 24), ("C4+E4+G4+C5", 48)):
        brass.play(f"{chord}:{units}", velocity=84, legato=0.95)
    for chord, units in (("C3+G3+E4", 96), ("F3+C4+A4", 24), ("G3+D4+B4", 24), ("C3+G3+E4", 24),
                         ("G3+D4+F4", 24), ("C3+G3+E4+C5", 48)):
        strings.play(f"{chord}:{units}", velocity=80, legato=1.0)

    timpani.play("r:12 C3:12 G2:12 C3:12", velocity=100)
    timpani.play("C3:12 G2:12 C3:24", velocity=104)
    timpani.play("F2:12 F2:12 G2:12 G2:12", velocity=108)
    # A roll into the last chord.
    timpani.play(" ".join(["C3:3"] * 8) + " " + " ".join(["G2:3"] * 8), velocity=96, legato=1.0)
    timpani.play("C3:12 r:36", velocity=120)

    drums.hit(0, CRASH, 100, 24)
    drums.hit(48, CRASH, 96, 24)
    for i in range(12):  # a snare roll swelling into the last bar
        drums.hit(3 * BAR + 24 + 2 * i, SNARE, 60 + 4 * i, 2)
    drums.hit(4 * 48, CRASH, 124, 48)
    drums.hit(4 * 48, KICK, 120)
    return Tune("pyonk winning fanfare", 120, [trumpet, horns, brass, strings, timpani, drums])


# ---------------------------------------------------------------------------
# The losing jingle: a gentle fall in A minor that lands on C major,
# sad for a moment, then a smile for the next game


def losing_jingle() -> Tune:
    vibes = Part("Vibraphone", 0, 11, volume=110, pan=60, reverb=70)
    strings = Part("Slow strings", 1, 49, volume=80, pan=70, reverb=80)
    bass = Part("Acoustic bass", 2, 32, volume=96, pan=60, reverb=40)

    vibes.play("E5:6 C5:6 A4:12 A4:6 C5:6 D5:6 B4:6 C5+E5:24", velocity=92, legato=0.95)
    strings.play("A3+C4+E4:24 F3+A3+C4:12 G3+B3+D4:12 C4+E4+G4:24", velocity=64, legato=1.0)
    bass.play("A2:24 F2:12 G2:12 C2:24", velocity=90, legato=0.95)
    return Tune("pyonk losing jingle", 96, [vibes, strings, bass])


TUNES = {
    "pyonkgame2.mid": game_music,
    "pyonkgame3.mid": winning_fanfare,
}
