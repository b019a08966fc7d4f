# SPDX-License-Identifier: MIT
"""The Earth as a sphere: land from Natural Earth, procedural clouds, and an
orthographic view of it.

Everything here works on numpy arrays of sample points so that a picture is
computed in a few array passes. Randomness comes from an integer hash of the
lattice coordinates, not from a random generator, so the same inputs give the
same pictures on any run.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

HERE = Path(__file__).resolve().parent
LAND_FILE = HERE / "land_ne50m.txt"

# The view: the western Pacific in the middle, East Asia to the upper left
# and Australia below the centre.
VIEW_LAT = 8.0
VIEW_LON = 140.0


# ---------------------------------------------------------------------------
# Land


def read_land_rings(path: Path = LAND_FILE) -> list[np.ndarray]:
    """Reads the exported outlines: one ring of lon,lat pairs a line."""
    rings = []
    for line in path.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        pts = [tuple(map(float, p.split(","))) for p in line.split()]
        rings.append(np.array(pts, dtype=np.float64))
    return rings


@dataclass
class LonLatGrid:
    """A raster over the whole globe in plate carree: row 0 is latitude +90,
    column 0 is longitude -180."""

    data: np.ndarray  # float32, shape (h, w)

    @property
    def height(self) -> int:
        return self.data.shape[0]

    @property
    def width(self) -> int:
        return self.data.shape[1]

    def sample(self, lat: np.ndarray, lon: np.ndarray) -> np.ndarray:
        """Bilinear look-up, wrapping around in longitude."""
        h, w = self.data.shape
        fx = (lon + 180.0) / 360.0 * w - 0.5
        fy = (90.0 - lat) / 180.0 * h - 0.5
        x0 = np.floor(fx).astype(np.int64)
        y0 = np.floor(fy).astype(np.int64)
        tx = (fx - x0).astype(np.float32)
        ty = (fy - y0).astype(np.float32)
        x1 = (x0 + 1) % w
        x0 = x0 % w
        y1 = np.clip(y0 + 1, 0, h - 1)
        y0 = np.clip(y0, 0, h - 1)
        d = self.data
        top = d[y0, x0] * (1 - tx) + d[y0, x1] * tx
        bottom = d[y1, x0] * (1 - tx) + d[y1, x1] * tx
        return top * (1 - ty) + bottom * ty


def rasterise_land(rings: list[np.ndarray], width: int) -> LonLatGrid:
    """Fills the outlines into a 0..1 land mask `width` columns wide."""
    height = width // 2
    img = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(img)
    sx = width / 360.0
    sy = height / 180.0
    for ring in rings:
        xs = (ring[:, 0] + 180.0) * sx
        ys = (90.0 - ring[:, 1]) * sy
        draw.polygon(list(zip(xs.tolist(), ys.tolist())), fill=255)
    return LonLatGrid(np.asarray(img, dtype=np.float32) / 255.0)


def blurred(grid: LonLatGrid, width: int, radius_deg: float) -> LonLatGrid:
    """A smoothed, smaller copy: how much land lies around a point."""
    height = width // 2
    img = Image.fromarray((grid.data * 255).astype(np.uint8), "L")
    img = img.resize((width, height), Image.Resampling.BOX)
    img = img.filter(ImageFilter.GaussianBlur(radius_deg * width / 360.0))
    return LonLatGrid(np.asarray(img, dtype=np.float32) / 255.0)


# ---------------------------------------------------------------------------
# Noise on the sphere (3D gradient noise, so it has no seam or pole pinch)

_GRADIENTS = np.array(
    [
        (1, 1, 0), (-1, 1, 0), (1, -1, 0), (-1, -1, 0),
        (1, 0, 1), (-1, 0, 1), (1, 0, -1), (-1, 0, -1),
        (0, 1, 1), (0, -1, 1), (0, 1, -1), (0, -1, -1),
        (1, 1, 0), (-1, 1, 0), (0, -1, 1), (0, -1, -1),
    ],
    dtype=np.float32,
)


def _hash3(ix: np.ndarray, iy: np.ndarray, iz: np.ndarray, seed: int) -> np.ndarray:
    """A well-mixed 32-bit hash of integer lattice points."""
    with np.errstate(over="ignore"):
        h = (ix.astype(np.uint32) * np.uint32(0x8DA6B343)
             ^ iy.astype(np.uint32) * np.uint32(0xD8163841)
             ^ iz.astype(np.uint32) * np.uint32(0xCB1AB31F)
             ^ np.uint32(seed * 0x9E3779B9 & 0xFFFFFFFF))
        h ^= h >> np.uint32(15)
        h *= np.uint32(0x2C1B3C6D)
        h ^= h >> np.uint32(12)
        h *= np.uint32(0x297A2D39)
        h ^= h >> np.uint32(15)
    return h


def _fade(t: np.ndarray) -> np.ndarray:
    return t * t * t * (t * (t * 6 - 15) + 10)


def gradient_noise(p: np.ndarray, seed: int) -> np.ndarray:
    """Perlin-style gradient noise at points p (..., 3); roughly in -1..1."""
    p = p.astype(np.float32)
    base = np.floor(p)
    f = p - base
    i = base.astype(np.int64)
    u = _fade(f)
    result = None
    corners = {}
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                h = _hash3(i[..., 0] + dx, i[..., 1] + dy, i[..., 2] + dz, seed)
                g = _GRADIENTS[h & np.uint32(15)]
                d = f - np.array((dx, dy, dz), dtype=np.float32)
                corners[(dx, dy, dz)] = np.sum(g * d, axis=-1)
    ux, uy, uz = u[..., 0], u[..., 1], u[..., 2]

    def lerp(a, b, t):
        return a + (b - a) * t

    x00 = lerp(corners[(0, 0, 0)], corners[(1, 0, 0)], ux)
    x10 = lerp(corners[(0, 1, 0)], corners[(1, 1, 0)], ux)
    x01 = lerp(corners[(0, 0, 1)], corners[(1, 0, 1)], ux)
    x11 = lerp(corners[(0, 1, 1)], corners[(1, 1, 1)], ux)
    result = lerp(lerp(x00, x10, uy), lerp(x01, x11, uy), uz)
    return result


def fbm(p: np.ndarray, seed: int, octaves: int, base_freq: float,
        lacunarity: float = 2.0, gain: float = 0.5) -> np.ndarray:
    """Fractal sum of gradient noise, normalised to about -1..1."""
    total = np.zeros(p.shape[:-1], dtype=np.float32)
    amp = 1.0
    norm = 0.0
    freq = base_freq
    for octave in range(octaves):
        total += amp * gradient_noise(p * freq, seed + 101 * octave)
        norm += amp
        amp *= gain
        freq *= lacunarity
    return total / norm * 1.6


# ---------------------------------------------------------------------------
# The orthographic view


@dataclass
class View:
    """Sample points of an orthographic view of the globe.

    The picture is `width` x `height` pixels with a disc of `radius` pixels
    centred in it, sampled `ss` x `ss` times per pixel. Arrays hold one value
    per sample; `inside` marks the samples on the disc, and the other arrays
    are only meaningful there.
    """

    width: int
    height: int
    radius: float
    ss: int
    inside: np.ndarray
    x: np.ndarray  # screen-space unit coordinates, right
    y: np.ndarray  # up
    z: np.ndarray  # towards the viewer (the cosine of the view angle)
    lat: np.ndarray
    lon: np.ndarray
    world: np.ndarray  # (..., 3) unit vectors in Earth-fixed coordinates


def make_view(width: int, height: int, radius: float, ss: int,
              lat0: float = VIEW_LAT, lon0: float = VIEW_LON) -> View:
    cx = width / 2.0
    cy = height / 2.0
    sub = (np.arange(width * ss, dtype=np.float64) + 0.5) / ss
    px, py = np.meshgrid(sub, (np.arange(height * ss, dtype=np.float64) + 0.5) / ss)
    x = (px - cx) / radius
    y = (cy - py) / radius
    rr = x * x + y * y
    inside = rr < 1.0
    z = np.sqrt(np.clip(1.0 - rr, 0.0, 1.0))
    phi0 = math.radians(lat0)
    # Rotate the view vector back to the Earth: latitude from y and z, then
    # longitude about the polar axis.
    sin_lat = np.clip(z * math.sin(phi0) + y * math.cos(phi0), -1.0, 1.0)
    lat = np.degrees(np.arcsin(sin_lat))
    lon = lon0 + np.degrees(np.arctan2(x, z * math.cos(phi0) - y * math.sin(phi0)))
    lon = (lon + 180.0) % 360.0 - 180.0
    lat_r = np.radians(lat)
    lon_r = np.radians(lon)
    world = np.stack(
        (np.cos(lat_r) * np.cos(lon_r), np.cos(lat_r) * np.sin(lon_r), np.sin(lat_r)),
        axis=-1,
    ).astype(np.float32)
    return View(width, height, radius, ss, inside, x, y, z, lat, lon, world)


def downsample(rgb: np.ndarray, ss: int) -> np.ndarray:
    """Averages ss x ss blocks of samples into pixels."""
    h, w = rgb.shape[0] // ss, rgb.shape[1] // ss
    shape = (h, ss, w, ss) + rgb.shape[2:]
    return rgb.reshape(shape).mean(axis=(1, 3))


# ---------------------------------------------------------------------------
# Shared fields of the globe, computed once per view


@dataclass
class Fields:
    land: np.ndarray       # 0..1 land cover at each sample
    near_land: np.ndarray  # 0..1 how much land lies within a few hundred km
    inland: np.ndarray     # 0..1 how far inside a continent
    aridity: np.ndarray    # 0..1 from wet forest to bare desert
    detail: np.ndarray     # -1..1 fine noise for land colour variation
    clouds: np.ndarray     # 0..1 cloud cover
    relief: np.ndarray     # -1..1 noise used as fake relief shading


# The world's great dry lands that this side of the globe shows, as
# (latitude, longitude, radius in degrees, strength). Outline data has no
# climate, and a continent's distance from the sea alone would turn monsoon
# China into desert, so the deserts are placed where they really are.
DRY_LANDS = (
    (39.0, 83.0, 7.0, 1.0),     # Taklamakan
    (43.0, 104.0, 8.0, 0.95),   # Gobi
    (47.5, 97.0, 7.0, 0.55),    # Mongolian steppe
    (33.0, 87.0, 7.0, 0.7),     # Tibetan plateau
    (46.0, 68.0, 9.0, 0.7),     # Kazakh steppe
    (27.0, 71.0, 4.0, 0.8),     # Thar
    (-24.5, 132.0, 9.5, 1.0),   # the heart of Australia
    (-27.0, 121.0, 7.0, 0.95),  # Great Victoria and Gibson deserts
    (-19.0, 126.0, 5.0, 0.6),   # Great Sandy desert
    (-31.5, 143.0, 5.0, 0.55),  # the dry Murray-Darling plains
)


def _deserts(lat: np.ndarray, lon: np.ndarray) -> np.ndarray:
    dry = np.zeros(lat.shape, dtype=np.float32)
    coslat = np.cos(np.radians(lat))
    for dlat, dlon, radius, strength in DRY_LANDS:
        dlon_deg = (lon - dlon + 180.0) % 360.0 - 180.0
        d2 = ((lat - dlat) ** 2 + (dlon_deg * coslat) ** 2) / (radius * radius)
        dry = np.maximum(dry, (strength * np.exp(-d2)).astype(np.float32))
    return dry


_LAND_CACHE: dict[int, LonLatGrid] = {}


def land_grid(width: int = 10800) -> LonLatGrid:
    if width not in _LAND_CACHE:
        _LAND_CACHE[width] = rasterise_land(read_land_rings(), width)
    return _LAND_CACHE[width]


def globe_fields(view: View, cloud_amount: float = 1.0) -> Fields:
    land = land_grid()
    lat, lon = view.lat, view.lon
    cover = land.sample(lat, lon)
    shelf = blurred(land, 2160, 1.2).sample(lat, lon)
    inland = blurred(land, 1080, 6.0).sample(lat, lon)
    p = view.world
    detail = fbm(p, seed=11, octaves=5, base_freq=6.0)
    relief = fbm(p, seed=23, octaves=5, base_freq=14.0)

    # Clouds: fractal noise bent by a second noise into swirls, most plentiful
    # along the equatorial rain belt and the mid-latitude storm tracks and
    # scarce over the dry subtropics; a fine noise breaks up their insides.
    warp = np.stack([fbm(p, seed=s, octaves=4, base_freq=1.6) for s in (31, 37, 43)], axis=-1)
    swirl = fbm(p + 0.35 * warp, seed=41, octaves=7, base_freq=2.4, gain=0.55)
    a = np.abs(lat)
    belt = (0.5 * np.exp(-((lat - 6.0) / 8.0) ** 2)
            + 0.45 * np.exp(-((a - 50.0) / 12.0) ** 2)
            - 0.3 * np.exp(-((a - 24.0) / 8.0) ** 2))
    c = swirl + 0.5 * belt - 0.1 + 0.3 * (cloud_amount - 1.0)
    grain = fbm(p, seed=47, octaves=4, base_freq=24.0)
    clouds = np.clip(smoothstep(0.02, 0.5, c) * (0.85 + 0.4 * grain), 0.0, 1.0)
    aridity = np.clip(_deserts(lat, lon) * (0.55 + 0.45 * smoothstep(0.3, 0.8, inland))
                      + 0.32 * detail * smoothstep(0.05, 0.4, _deserts(lat, lon)), 0.0, 1.0)
    return Fields(cover.astype(np.float32), shelf.astype(np.float32),
                  inland.astype(np.float32), aridity.astype(np.float32), detail,
                  clouds.astype(np.float32), relief)


def smoothstep(e0: float, e1: float, x: np.ndarray) -> np.ndarray:
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    """Linear blend of colour arrays or tuples by t (broadcast on the last axis)."""
    a = np.asarray(a, dtype=np.float32)
    b = np.asarray(b, dtype=np.float32)
    t = np.asarray(t, dtype=np.float32)[..., None]
    return a + (b - a) * t
