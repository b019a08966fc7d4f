# SPDX-License-Identifier: MIT
"""The game's pictures: the shining and the polluted Earth, the rocket and the
Earth icon.

The window behind the pictures is pure blue, and GIF keeps only one bit of
transparency, so every anti-aliased edge is blended against that blue here:
the picture then shows no fringe on the game's background.
"""

from __future__ import annotations

import functools
import math

import numpy as np
from PIL import Image

import globe
from globe import mix, smoothstep
from gif import encode_gif
from ico import IconImage, encode_ico

WINDOW_BLUE = (0, 0, 255)

EARTH_SIZE = (600, 595)
EARTH_RADIUS = 296.5
# Samples per pixel along each axis, by scale. The designed picture takes 4 x 4;
# the larger ones take 2 x 2 of their smaller pixels, which already puts as
# many samples on the globe as the designed one (and 2.25 times as many at 3x)
# and keeps the noise fields, the slow part, within a few minutes.
EARTH_SS = {1: 4, 2: 2, 3: 2}
# The clouds' shadow falls this far to the lower right, in designed pixels.
CLOUD_SHADOW = 0.75

# Sizes other than the designed one, for displays that draw the window larger:
# file stem@<n>x.gif holds the picture at n times the designed size.
SCALES = (1, 2, 3)

ROCKET_SIZE = (38, 114)


# ---------------------------------------------------------------------------
# Lighting shared by the Earth pictures


def _light(view: globe.View) -> tuple[np.ndarray, np.ndarray]:
    """Diffuse light from a little above and left of the viewer, and how close
    a sample is to the limb (0 at the centre, 1 at the edge)."""
    lx, ly, lz = -0.32, 0.38, 1.0
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    diffuse = np.clip((view.x * lx + view.y * ly + view.z * lz) / n, 0.0, 1.0)
    limb = 1.0 - view.z
    return diffuse.astype(np.float32), limb.astype(np.float32)


def _relief(f: globe.Fields) -> np.ndarray:
    """A gentle light-and-shade texture on land, so continents do not look flat."""
    return (1.0 + 0.13 * f.relief * f.land)[..., None]


# ---------------------------------------------------------------------------
# The shining Earth


def shine_colours(view: globe.View, f: globe.Fields, clouds: float = 0.92,
                  shadow: int = 3) -> np.ndarray:
    """`shadow` is how many samples the clouds' shadow is offset by."""
    lat = view.lat.astype(np.float32)
    alat = np.abs(lat)

    deep = (8, 34, 104)
    open_sea = (14, 58, 142)
    shelf = (28, 110, 170)
    sea = mix(deep, open_sea, smoothstep(0.0, 0.35, f.near_land) * 0.8 + 0.2 * smoothstep(-0.5, 0.8, f.detail))
    sea = mix(sea, shelf, smoothstep(0.3, 0.85, f.near_land) * 0.75)

    forest = (30, 98, 36)
    grass = (92, 138, 50)
    savanna = (156, 140, 74)
    desert = (204, 164, 106)
    boreal = (46, 86, 48)
    tundra = (126, 118, 92)
    snow = (236, 240, 246)

    dry = f.aridity
    green = mix(forest, grass, np.clip(smoothstep(-0.4, 0.6, f.detail) * 0.5 + smoothstep(12, 40, alat) * 0.5, 0, 1))
    land = mix(green, savanna, smoothstep(0.15, 0.45, dry))
    land = mix(land, desert, smoothstep(0.45, 0.75, dry))
    land = mix(land, boreal, smoothstep(48, 58, lat) * (1 - smoothstep(0.45, 0.7, dry)))
    land = mix(land, tundra, smoothstep(63, 70, lat + 4 * f.detail))
    land = mix(land, snow, smoothstep(72, 78, alat + 6 * f.detail))
    land = land * _relief(f)

    colour = mix(sea, land, f.land)

    cloud = np.clip(f.clouds * clouds, 0, 1)
    # A faint shadow to the lower right of each cloud gives them some body.
    colour = colour * (1 - 0.25 * np.roll(np.roll(cloud, shadow, axis=0), shadow, axis=1))[..., None]
    colour = mix(colour, (246, 248, 252), cloud * 0.95)

    diffuse, limb = _light(view)
    shade = (0.42 + 0.58 * diffuse ** 0.8)[..., None]
    colour = colour * shade
    # Air scatters blue light at the edge of the disc.
    air = (smoothstep(0.55, 1.0, limb) ** 1.6 * 0.75)
    colour = mix(colour, np.array((90, 150, 255), np.float32) * (0.55 + 0.45 * diffuse[..., None]), air)
    return colour


# ---------------------------------------------------------------------------
# The polluted Earth


def smog_colours(view: globe.View, f: globe.Fields) -> np.ndarray:
    lat = view.lat.astype(np.float32)
    alat = np.abs(lat)

    deep = (52, 20, 60)
    murky = (82, 30, 62)
    coast = (96, 46, 48)
    sea = mix(deep, murky, smoothstep(-0.5, 0.7, f.detail) * 0.7 + 0.3 * smoothstep(0.0, 0.4, f.near_land))
    sea = mix(sea, coast, smoothstep(0.35, 0.9, f.near_land) * 0.6)

    scorched = (124, 56, 34)
    rust = (164, 88, 48)
    dull = (96, 54, 44)
    dry = f.aridity
    land = mix(scorched, rust, smoothstep(0.2, 0.7, dry))
    land = mix(land, dull, smoothstep(45, 65, lat) * 0.7)
    land = land * _relief(f)

    colour = mix(sea, land, f.land)

    # Smog: the clouds turn a dirty brown, and patches of purple-brown haze
    # dim whatever lies below them.
    haze_noise = globe.fbm(view.world, seed=57, octaves=4, base_freq=2.5)
    haze_tint = mix((124, 84, 62), (100, 56, 104), smoothstep(-0.6, 0.6, haze_noise))
    colour = mix(colour, haze_tint, 0.1 + 0.35 * smoothstep(0.0, 0.9, haze_noise))
    colour = mix(colour, (156, 118, 92), f.clouds * 0.8)

    diffuse, limb = _light(view)
    shade = (0.36 + 0.56 * diffuse ** 0.85)[..., None]
    colour = colour * shade
    # A thick, sickly rim instead of clean blue air.
    air = smoothstep(0.5, 1.0, limb) ** 1.5 * 0.7
    colour = mix(colour, np.array((138, 76, 70), np.float32) * (0.5 + 0.5 * diffuse[..., None]), air)
    return colour


# ---------------------------------------------------------------------------
# From samples to a palette picture


def _on_blue(colour: np.ndarray, inside: np.ndarray, ss: int) -> tuple[np.ndarray, np.ndarray]:
    """Averages the samples to pixels with the outside painted window blue, so
    edge pixels come out already blended against the blue; also returns the
    fraction of each pixel that the shape covers."""
    rgb = np.where(inside[..., None], colour, np.array(WINDOW_BLUE, np.float32))
    pixels = globe.downsample(rgb.astype(np.float32), ss)
    cover = globe.downsample(inside.astype(np.float32), ss)
    return np.clip(pixels, 0, 255), cover


def palette_picture(rgb: np.ndarray, opaque: np.ndarray, colours: int,
                    dither: bool) -> tuple[list, bytes]:
    """Reduces the opaque pixels to `colours` - 2 colours plus an opaque window
    blue (so that dithered edges can fade into the background), and gives the
    last index to transparency. Returns the palette and the pixel indices."""
    h, w = opaque.shape
    img = Image.fromarray(np.round(rgb).astype(np.uint8), "RGB")
    # Build the palette from the picture itself, not from the edge pixels that
    # are mostly window blue: those get the reserved blue below.
    bluish = (rgb[..., 2] > 240) & (rgb[..., 0] < 12) & (rgb[..., 1] < 12)
    body = np.round(rgb[opaque & ~bluish]).astype(np.uint8)
    sample = Image.fromarray(body.reshape(1, -1, 3), "RGB")
    wanted = colours - 2
    reduced = sample.quantize(colors=wanted, method=Image.Quantize.MEDIANCUT, kmeans=2,
                              dither=Image.Dither.NONE)
    flat = reduced.getpalette()[: 3 * wanted]
    palette = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    while len(palette) < wanted:
        palette.append(palette[-1])
    palette.append(WINDOW_BLUE)          # opaque blue
    palette.append(WINDOW_BLUE)          # transparent
    holder = Image.new("P", (1, 1))
    holder.putpalette([c for rgb3 in palette[:-1] for c in rgb3])
    mode = Image.Dither.FLOYDSTEINBERG if dither else Image.Dither.NONE
    idx = np.asarray(img.quantize(palette=holder, dither=mode), dtype=np.uint8).copy()
    idx[~opaque] = colours - 1
    return palette, idx.tobytes()


@functools.lru_cache(maxsize=1)
def _earth_view(scale: int) -> tuple[globe.View, globe.Fields]:
    """Both Earth pictures show the same globe from the same place. At a
    larger scale the picture and the disc grow together, so the globe is the
    same one, seen through more pixels."""
    w, h = EARTH_SIZE
    view = globe.make_view(w * scale, h * scale, EARTH_RADIUS * scale, EARTH_SS[scale])
    return view, globe.globe_fields(view)


def earth_gif(kind: str, scale: int = 1) -> tuple[bytes, Image.Image]:
    """The shining or the polluted Earth as GIF bytes, and an RGBA preview,
    at `scale` times the designed size."""
    w, h = EARTH_SIZE[0] * scale, EARTH_SIZE[1] * scale
    ss = EARTH_SS[scale]
    view, fields = _earth_view(scale)
    if kind == "shining":
        shadow = int(math.floor(CLOUD_SHADOW * scale * ss + 0.5))
        colour = shine_colours(view, fields, shadow=shadow)
    else:
        colour = smog_colours(view, fields)
    rgb, cover = _on_blue(colour, view.inside, ss)
    opaque = cover >= 0.2
    palette, idx = palette_picture(rgb, opaque, 32, dither=True)
    return encode_gif(w, h, idx, palette, len(palette) - 1), _preview(w, h, palette, idx)


def _preview(w: int, h: int, palette: list, idx: bytes) -> Image.Image:
    img = Image.frombytes("P", (w, h), idx)
    img.putpalette([c for rgb3 in palette for c in rgb3])
    img.info["transparency"] = len(palette) - 1
    return img.convert("RGBA")


# ---------------------------------------------------------------------------
# The rocket, drawn from shapes as signed distances (negative inside)


def _rocket_samples(ss: int, scale: int = 1) -> tuple[np.ndarray, np.ndarray]:
    """ss x ss samples for each pixel of the rocket drawn `scale` times the
    designed size; the shapes below stay in designed pixels."""
    w, h = ROCKET_SIZE
    xs = (np.arange(w * scale * ss) + 0.5) / (ss * scale)
    ys = (np.arange(h * scale * ss) + 0.5) / (ss * scale)
    x, y = np.meshgrid(xs, ys)
    cx = w / 2.0

    def box(x0, y0, x1, y1):
        dx = np.maximum(x0 - x, x - x1)
        dy = np.maximum(y0 - y, y - y1)
        return np.maximum(dx, dy)

    def circle(px, py, r):
        return np.hypot(x - px, y - py) - r

    # Body: a cylinder whose sides bulge very slightly, from the nose cone's
    # base to the nozzle.
    body_top, body_bottom = 33.0, 95.0
    half = 8.6
    body = box(cx - half, body_top, cx + half, body_bottom)
    # Nose cone: an ogive from the tip down to the body.
    tip = 3.2
    t = np.clip((y - tip) / (body_top + 1.0 - tip), 0.0, 1.0)
    cone_half = half * np.sqrt(1.0 - (1.0 - t) ** 2)
    nose = np.maximum(np.abs(x - cx) - cone_half, np.maximum(tip - y, y - (body_top + 1.0)))
    def convex(points):
        """Inside a convex polygon given clockwise on screen (y down)."""
        d = None
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            ex, ey = x1 - x0, y1 - y0
            side = ((x - x0) * ey - (y - y0) * ex) / math.hypot(ex, ey)
            d = side if d is None else np.maximum(d, side)
        return d

    # Fins: swept quadrilaterals on each side, and a thin one seen edge-on in
    # front of the nozzle.
    root = half - 0.5
    right_fin = convex([(cx + root, 66.0), (cx + 17.4, 95.0), (cx + 17.4, 106.0), (cx + root, 99.0)])
    left_fin = convex([(cx - root, 66.0), (cx - root, 99.0), (cx - 17.4, 106.0), (cx - 17.4, 95.0)])
    front_fin = box(cx - 1.5, 88.0, cx + 1.5, 108.5)
    fins = np.minimum(np.minimum(left_fin, right_fin), front_fin)
    nozzle = np.maximum(box(cx - 5.5, body_bottom - 1, cx + 5.5, 101.0),
                        np.abs(x - cx) - (4.0 + (y - body_bottom) * 0.35))
    shape = np.minimum(np.minimum(body, nose), np.minimum(fins, nozzle))

    # Colours.
    u = np.clip((x - cx) / half, -1.0, 1.0)
    round_shade = np.sqrt(np.clip(1.0 - u * u, 0.0, 1.0))
    light = 0.62 + 0.38 * np.clip(round_shade * 0.9 - u * 0.35 + 0.2, 0, 1)
    white = np.stack((248 * light, 246 * light, 242 * light), axis=-1)
    red = np.stack((222 * light, 28 * light, 36 * light), axis=-1)
    colour = white
    colour = np.where((nose <= 0)[..., None], red, colour)
    # A red band just above the fins, like a painted stripe.
    band = box(cx - half, 61.0, cx + half, 64.0)
    colour = np.where((band <= 0)[..., None], red, colour)
    fin_red = np.stack((210 * light + 10, 24 * light + 6, 34 * light + 6), axis=-1)
    colour = np.where(((fins <= 0) & (body > 0))[..., None] | (front_fin <= 0)[..., None], fin_red, colour)
    grey = np.stack((120 * light, 124 * light, 132 * light), axis=-1)
    colour = np.where(((nozzle <= 0) & (body > 0) & (fins > 0))[..., None], grey, colour)

    # Porthole: a grey rim, dark blue glass and a highlight.
    pcx, pcy = cx, 47.0
    rim = circle(pcx, pcy, 5.6)
    glass = circle(pcx, pcy, 4.0)
    colour = np.where((rim <= 0)[..., None], np.array((150, 156, 170), np.float32), colour)
    gl = np.clip(np.hypot(x - pcx + 1.2, y - pcy + 1.2) / 4.5, 0, 1)
    glass_col = np.stack((40 + 60 * (1 - gl), 90 + 90 * (1 - gl), 170 + 70 * (1 - gl)), axis=-1)
    colour = np.where((glass <= 0)[..., None], glass_col, colour)
    shine = circle(pcx - 1.5, pcy - 1.6, 1.1)
    colour = np.where((shine <= 0)[..., None], np.array((235, 245, 255), np.float32), colour)

    # Thin yellow outline around the whole silhouette.
    outline = 1.0
    yellow = np.array((255, 214, 0), np.float32)
    colour = np.where(((shape > -outline * 0.5) & (shape <= outline * 0.5))[..., None], yellow, colour)
    inside = shape <= outline * 0.5
    return colour.astype(np.float32), inside


def rocket_gif(scale: int = 1) -> tuple[bytes, Image.Image]:
    w, h = ROCKET_SIZE[0] * scale, ROCKET_SIZE[1] * scale
    ss = 8
    colour, inside = _rocket_samples(ss, scale)
    rgb, cover = _on_blue(colour, inside, ss)
    opaque = cover >= 0.2
    palette, idx = palette_picture(rgb, opaque, 128, dither=False)
    return encode_gif(w, h, idx, palette, len(palette) - 1), _preview(w, h, palette, idx)


# ---------------------------------------------------------------------------
# The Earth icon: the same view in clean colours, simpler at small sizes


def _icon_rgba(size: int) -> Image.Image:
    ss = 8 if size <= 64 else 4
    radius = size / 2.0 - (0.6 if size <= 32 else 1.0)
    view = globe.make_view(size, size, radius, ss)
    if size >= 64:
        fields = globe.globe_fields(view)
        colour = shine_colours(view, fields, clouds=0.5)
        # Lift the dark sea a little: an icon wants clean, bright colours.
        colour = 255.0 * (np.clip(colour, 0, 255) / 255.0) ** 0.8
    else:
        colour = _simple_globe(view, size)
    # A dark rim keeps the disc readable on light and dark title bars.
    r = np.hypot(view.x, view.y)
    rim_width = max(1.0, size / 40.0) / radius
    rim = smoothstep(1.0 - rim_width * 1.6, 1.0 - rim_width * 0.4, r)
    colour = mix(colour, (10, 28, 72), rim * (0.85 if size <= 32 else 0.6))
    colour = np.clip(colour, 0, 255)
    # Premultiplied average, then back to straight alpha.
    inside = view.inside.astype(np.float32)
    premult = globe.downsample(colour * inside[..., None], ss)
    alpha = globe.downsample(inside, ss)
    rgb = np.where(alpha[..., None] > 0, premult / np.maximum(alpha, 1e-6)[..., None], 0)
    rgba = np.dstack((np.clip(np.round(rgb), 0, 255), np.round(alpha * 255))).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA")


def _simple_globe(view: globe.View, size: int) -> np.ndarray:
    """Flat bright sea and land with the small islands dropped and coasts
    rounded, so the continents still read at 16 pixels."""
    land = globe.land_grid()
    blur = {16: 4.0, 24: 3.0, 32: 2.5}.get(size, 1.5)
    soft = globe.blurred(land, 720, blur).sample(view.lat, view.lon)
    cover = smoothstep(0.36, 0.5, soft)
    diffuse, limb = _light(view)
    sea = mix((30, 110, 215), (12, 60, 160), smoothstep(0.0, 1.0, limb))
    green = mix((70, 170, 60), (150, 150, 70), smoothstep(0.55, 0.8, globe.blurred(land, 360, 6.0).sample(view.lat, view.lon)) * np.exp(-((np.abs(view.lat) - 25) / 12) ** 2))
    colour = mix(sea, green, cover)
    shade = (0.72 + 0.28 * diffuse)[..., None]
    colour = colour * shade
    # A soft highlight at the upper left.
    hl = np.exp(-(((view.x + 0.38) ** 2 + (view.y - 0.42) ** 2) / 0.08))
    return mix(colour, (255, 255, 255), hl * 0.35)


ICON_ENTRIES = [(256, 32)] + [(s, b) for s in (48, 32, 24, 16) for b in (32, 24, 8)] + [(32, 4), (16, 4)]
ICON_PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon_pictures() -> dict[int, Image.Image]:
    return {size: _icon_rgba(size) for size in sorted(set(ICON_PNG_SIZES) | {s for s, _ in ICON_ENTRIES})}


# The browser's app icons: the same Earth at the sizes a web app manifest
# asks for, and a maskable one that a phone may crop to any shape. Its safe
# zone is the circle of 40 % of the width about the centre, so the Earth's
# disc keeps a little inside it, on the field's blue to the edges.
WEB_ICON_SIZES = (192, 512)
MASKABLE_SIZE = 512
MASKABLE_EARTH_FRACTION = 0.78
FIELD_BLUE = (0, 0, 255)


def web_icon_pictures() -> dict[str, Image.Image]:
    icons = {f"pyonk-{size}.png": _icon_rgba(size) for size in WEB_ICON_SIZES}
    earth_size = round(MASKABLE_SIZE * MASKABLE_EARTH_FRACTION)
    maskable = Image.new("RGBA", (MASKABLE_SIZE, MASKABLE_SIZE), FIELD_BLUE + (255,))
    at = (MASKABLE_SIZE - earth_size) // 2
    maskable.alpha_composite(_icon_rgba(earth_size), (at, at))
    icons[f"pyonk-maskable-{MASKABLE_SIZE}.png"] = maskable
    return icons


def icon_ico(pictures: dict[int, Image.Image]) -> bytes:
    order = sorted(ICON_ENTRIES, key=lambda e: (-e[0], -e[1]))
    return encode_ico([IconImage(pictures[s], b) for s, b in order])
