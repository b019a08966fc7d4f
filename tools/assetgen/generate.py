#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Makes the game's pictures and tunes and writes them to assets/.

    tools/assetgen/setup                     # once: the Debian packages
    /usr/bin/python3 tools/assetgen/generate.py [--only pictures|icons|music] [--out DIR]

The same inputs give byte-identical files on every run: the pictures use no
randomness at all (their noise is a hash of lattice points), and the losing
jingle is rendered with fixed synthesiser and encoder settings.
"""

from __future__ import annotations

import argparse
import io
import shutil
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(HERE))

import numpy as np  # noqa: E402

import music  # noqa: E402
import pictures  # noqa: E402

SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")  # from fluid-soundfont-gm
SAMPLE_RATE = 44100


def write(path: Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    print(f"  {path}  {len(data)} bytes")


def png_bytes(img) -> bytes:
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def make_pictures(out: Path) -> None:
    print("pictures")
    # Scale by scale, so that both Earths share one globe's fields.
    for scale in pictures.SCALES:
        suffix = "" if scale == 1 else f"@{scale}x"
        for kind in ("polluted", "shining"):
            data, _ = pictures.earth_gif(kind, scale)
            write(out / f"{kind}_earth{suffix}.gif", data)
        data, _ = pictures.rocket_gif(scale)
        write(out / f"rocket{suffix}.gif", data)
    make_icons(out)


def make_icons(out: Path) -> None:
    print("icons")
    icons = pictures.icon_pictures()
    write(out / "pyonk.ico", pictures.icon_ico(icons))
    for size in pictures.ICON_PNG_SIZES:
        write(out / "icons" / f"{size}x{size}" / "pyonk.png", png_bytes(icons[size]))
    for name, picture in pictures.web_icon_pictures().items():
        write(out / "web" / name, png_bytes(picture))


def midi_bytes(tune: music.Tune) -> bytes:
    buf = io.BytesIO()
    tune.midi().save(file=buf)
    return buf.getvalue()


def render_wav(midi_path: Path, wav_path: Path) -> None:
    """FluidSynth, offline, with its settings spelled out so that a change of
    defaults cannot change the result."""
    subprocess.run(
        ["fluidsynth", "-q", "-n", "-i", "-T", "wav", "-O", "s16",
         "-r", str(SAMPLE_RATE), "-g", "0.6", "-R", "1", "-C", "1",
         "-o", "synth.cpu-cores=1", "-o", "synth.polyphony=256",
         "-F", str(wav_path), str(SOUNDFONT), str(midi_path)],
        check=True, stdin=subprocess.DEVNULL)


def finish_wav(wav_path: Path, seconds: float) -> None:
    """Cuts the render to the tune's length, fades the last moments so that
    nothing clicks, and brings the peak to -1 dBFS."""
    with wave.open(str(wav_path), "rb") as w:
        channels = w.getnchannels()
        frames = w.readframes(w.getnframes())
    audio = np.frombuffer(frames, dtype="<i2").astype(np.float64).reshape(-1, channels)
    n = min(len(audio), int(round(seconds * SAMPLE_RATE)))
    audio = audio[:n]
    fade = int(0.25 * SAMPLE_RATE)
    audio[-fade:] *= np.linspace(1.0, 0.0, fade)[:, None] ** 2
    peak = np.max(np.abs(audio))
    if peak > 0:
        audio *= (0.891 * 32767.0) / peak
    out = np.round(audio).astype("<i2")
    with wave.open(str(wav_path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(out.tobytes())


def make_music(out: Path) -> None:
    print("music")
    for name, compose in music.TUNES.items():
        tune = compose()
        write(out / name, midi_bytes(tune))
        print(f"    {tune.seconds():.2f} s")
    jingle = music.losing_jingle()
    with tempfile.TemporaryDirectory(prefix="pyonk-assetgen-") as tmp:
        tmp = Path(tmp)
        mid = tmp / "lose2.mid"
        wav = tmp / "lose2.wav"
        mp3 = tmp / "lose2.mp3"
        mid.write_bytes(midi_bytes(jingle))
        render_wav(mid, wav)
        finish_wav(wav, jingle.seconds())
        subprocess.run(["lame", "--quiet", "--cbr", "-b", "128", "-q", "2", "-m", "j",
                        "--resample", "44.1", str(wav), str(mp3)],
                       check=True, stdin=subprocess.DEVNULL)
        write(out / "lose2.mp3", mp3.read_bytes())
    print(f"    {jingle.seconds():.2f} s")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", choices=("pictures", "icons", "music"))
    parser.add_argument("--out", type=Path, default=REPO / "assets")
    args = parser.parse_args()
    for tool in ("fluidsynth", "lame"):
        if args.only in (None, "music") and shutil.which(tool) is None:
            parser.error(f"{tool} is missing: run tools/assetgen/setup")
    if args.only in (None, "pictures"):
        make_pictures(args.out)
    elif args.only == "icons":
        make_icons(args.out)
    if args.only in (None, "music"):
        make_music(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
