#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Renders the game's MIDI tunes for the browser, as the desktop plays them.

FluidSynth renders each tune with the same General MIDI soundfont that the
desktop game uses. The game music plays at half volume, as the desktop
streams it (FluidSynth's gain 0.5); a tune the desktop decodes whole is
rendered at FluidSynth's own gain and brought to the same peak, 0.9 dB below
full scale. The silence a synthesiser writes after the last note is cut, as
the desktop cuts it. The result is encoded as MP3, which every current
browser decodes.

    music.py --soundfont TimGM6mb.sf2 --midi TUNE.mid --out TUNE.mp3 (--streamed | --decoded-whole)
"""
import argparse
import array
import os
import subprocess
import sys
import tempfile
import wave

STREAMED_GAIN = 0.5  # the desktop streams the game music at half volume
FLUIDSYNTH_GAIN = 0.2  # FluidSynth's own gain, at which the desktop decodes a tune whole
DECODED_PEAK = 10 ** (-0.9 / 20)
SILENCE = 32  # 60 dB under full scale: below this the tail is silence
RATE = 44100
CHANNELS = 2


def render(soundfont, midi, gain, target):
    # No MIDI input and no shell: render the file and end.
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-g", str(gain), "-r", str(RATE), "-F", target, "-T", "wav",
                    "-O", "s16", soundfont, midi],
                   check=True, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)


def read_samples(path):
    with wave.open(path, "rb") as source:
        if source.getnchannels() != CHANNELS or source.getsampwidth() != 2:
            sys.exit(f"music.py: {path} is not 16-bit stereo")
        samples = array.array("h")
        samples.frombytes(source.readframes(source.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def audible_length(samples):
    """Up to and including the last sample louder than the silence, in whole frames."""
    last = len(samples)
    while last > 0 and abs(samples[last - 1]) <= SILENCE:
        last -= 1
    return (last + CHANNELS - 1) // CHANNELS * CHANNELS


def scale_to_peak(samples, peak):
    loudest = max((abs(sample) for sample in samples), default=0)
    if loudest == 0:
        return samples
    factor = peak * 32767.0 / loudest
    return array.array("h", (max(-32768, min(32767, round_half_away(sample * factor))) for sample in samples))


def round_half_away(value):
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def write_samples(path, samples):
    with wave.open(path, "wb") as target:
        target.setnchannels(CHANNELS)
        target.setsampwidth(2)
        target.setframerate(RATE)
        if sys.byteorder == "big":
            samples = array.array("h", samples)
            samples.byteswap()
        target.writeframes(samples.tobytes())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--soundfont", required=True)
    parser.add_argument("--midi", required=True)
    parser.add_argument("--out", required=True)
    playback = parser.add_mutually_exclusive_group(required=True)
    playback.add_argument("--streamed", action="store_true")
    playback.add_argument("--decoded-whole", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        rendered = os.path.join(scratch, "rendered.wav")
        render(args.soundfont, args.midi, STREAMED_GAIN if args.streamed else FLUIDSYNTH_GAIN, rendered)
        samples = read_samples(rendered)
        samples = samples[:audible_length(samples)]
        if args.decoded_whole:
            samples = scale_to_peak(samples, DECODED_PEAK)
        trimmed = os.path.join(scratch, "trimmed.wav")
        write_samples(trimmed, samples)
        # An average of 80 kbit/s: the minute of game music weighs a third
        # less than at the encoder's default quality, which keeps a visit at
        # three times the size under 2.5 MB, and the synthesiser's tones stay
        # clean.
        subprocess.run(["lame", "--quiet", "--abr", "80", "--noreplaygain", trimmed, args.out], check=True)


if __name__ == "__main__":
    main()
