// SPDX-License-Identifier: MIT
// Checks the committed pictures and tunes byte by byte: that each file is the
// format the game and the desktop expect, with the sizes, colour tables,
// transparency, icon depths, MIDI structure and MP3 frames that the game
// relies on. It reads the files as they are; it never runs the generator.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// PYONK_SOURCE_DIR must expand to a string literal for this concatenation to compile, and every
// asset path below is this prefix plus a name relative to the assets folder.
const std::string kAssets = PYONK_SOURCE_DIR "/assets/";

// Reads the whole file in binary mode so no newline translation alters the bytes; a file that
// cannot be opened throws, and gtest reports the exception as a failure of the test that asked for
// it.
Bytes read_asset(const std::string& name) {
  std::ifstream in(kAssets + name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open assets/" + name);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bounds-checked little/big-endian reader: a truncated file throws instead
// of reading past the end, and the test reports it as a failure.
class Reader {
public:
  // Keeps a reference, so the vector must outlive the reader; the start offset lets the ICO and
  // PNG checks read an entry in the middle of a file.
  explicit Reader(const Bytes& bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}

  std::size_t pos() const { return at_; }
  // Cannot wrap below zero, because seek and need keep at_ at or before the end.
  std::size_t left() const { return bytes_.size() - at_; }
  bool done() const { return at_ == bytes_.size(); }
  void seek(std::size_t at) {
    // Seeking exactly to the end is allowed and leaves done() true.
    if (at > bytes_.size()) throw std::runtime_error("seek past the end");
    at_ = at;
  }
  void skip(std::size_t n) { seek(at_ + n); }

  std::uint32_t u8() {
    need(1);
    return bytes_[at_++];
  }
  // Assembles from the highest-addressed byte down, so the bytes 0x34 0x12 read with le(2) give
  // 0x1234; n may be at most 4 for the result to fit.
  std::uint32_t le(int n) {
    need(n);
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
      v = (v << 8) | bytes_[at_ + i];
    at_ += n;
    return v;
  }
  // The bytes 0x12 0x34 read with be(2) give 0x1234; be(3) turns a GIF palette entry's red, green,
  // blue bytes into 0xRRGGBB.
  std::uint32_t be(int n) {
    need(n);
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
      v = (v << 8) | bytes_[at_ + i];
    at_ += n;
    return v;
  }
  // Copies n raw bytes as they are, NULs included, for chunk and block identifiers.
  std::string text(std::size_t n) {
    need(n);
    std::string s(bytes_.begin() + at_, bytes_.begin() + at_ + n);
    at_ += n;
    return s;
  }

private:
  // Every read checks first, so a short file throws before any out-of-range index is used.
  void need(std::size_t n) const {
    if (left() < n) throw std::runtime_error("unexpected end of file");
  }
  const Bytes& bytes_;
  std::size_t at_;
};

// ---------------------------------------------------------------------------
// GIF

struct Gif {
  std::string version;
  int width = 0, height = 0;
  int table_size = 0;                 // global colour table entries, 0 when absent
  std::vector<std::uint32_t> palette; // 0xRRGGBB, one a table entry
  // Colour index from the logical screen descriptor; the scaled-picture test expects it to be the
  // transparent slot.
  int background = 0;
  // Set only from a graphic control extension with its transparency flag that comes before the
  // first image.
  std::optional<int> transparent;
  int frames = 0;
  // True only when the first image starts at the origin, has the screen's size and is not
  // interlaced.
  bool frame_covers_screen = false;
  bool local_table = false;
  bool trailer = false;
  std::vector<std::uint8_t> pixels; // of the first frame, row by row
};

// GIF's variable-width LZW, least significant bit first.
std::vector<std::uint8_t> lzw_decode(const Bytes& data, int min_code_size, std::size_t expected) {
  // Codes below clear are literals and the next two are control codes: with min_code_size 5, clear
  // is 32, end is 33, and the first new dictionary entry gets code 34.
  const int clear = 1 << min_code_size;
  const int end = clear + 1;
  // A string is stored as the code of its prefix plus its final byte; prefix -1 marks a one-byte
  // literal, so following prefixes walks a string from its end to its start.
  std::vector<std::pair<int, std::uint8_t>> table; // (prefix, last byte)
  auto reset = [&] {
    // Placeholder entries fill the clear and end slots, so table.size() is always the code the
    // next new entry receives.
    table.assign(static_cast<std::size_t>(end + 1), {-1, 0});
    for (int i = 0; i < clear; ++i)
      table[static_cast<std::size_t>(i)] = {-1, static_cast<std::uint8_t>(i)};
  };
  // Follows prefixes down to the literal at the root, which is the string's first byte.
  auto first_byte = [&](int code) {
    while (table[static_cast<std::size_t>(code)].first >= 0)
      code = table[static_cast<std::size_t>(code)].first;
    return table[static_cast<std::size_t>(code)].second;
  };
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> scratch;
  // Gathers the bytes last to first along the prefix chain, then appends them reversed.
  auto emit = [&](int code) {
    scratch.clear();
    for (int c = code; c >= 0; c = table[static_cast<std::size_t>(c)].first)
      scratch.push_back(table[static_cast<std::size_t>(c)].second);
    out.insert(out.end(), scratch.rbegin(), scratch.rend());
  };
  reset();
  // Codes start one bit wider than the minimum code size, 6 bits for min_code_size 5.
  int width = min_code_size + 1;
  int previous = -1;
  std::uint32_t acc = 0;
  int nbits = 0;
  std::size_t at = 0;
  while (true) {
    // Bits arrive least significant first: each new byte is placed above the bits still held in
    // acc.
    while (nbits < width) {
      // Running out of data before an end code throws, so a stream lacking an end code fails the
      // test.
      if (at >= data.size()) throw std::runtime_error("LZW data ends without an end code");
      acc |= static_cast<std::uint32_t>(data[at++]) << nbits;
      nbits += 8;
    }
    const int code = static_cast<int>(acc & ((1u << width) - 1));
    acc >>= width;
    nbits -= width;
    // A clear code restarts the dictionary and width, and previous is reset so the next code must
    // be a literal.
    if (code == clear) {
      reset();
      width = min_code_size + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    const int size = static_cast<int>(table.size());
    // The first code after the start or a clear adds no entry, as there is no earlier string to
    // extend.
    if (previous < 0) {
      if (code >= clear) throw std::runtime_error("LZW starts with a non-literal code");
      emit(code);
    } else if (code < size) {
      emit(code);
      if (size < 4096) table.emplace_back(previous, first_byte(code));
    } else if (code == size) {
      const std::uint8_t head = first_byte(previous);
      // Once 4096 entries exist the dictionary stops growing and codes stay 12 bits wide until a
      // clear.
      if (size < 4096) table.emplace_back(previous, head);
      emit(code);
    } else {
      throw std::runtime_error("LZW code out of range");
    }
    previous = code;
    // Width grows when the next code to be assigned no longer fits: at width 6, once the table
    // holds 64 entries, codes are read with 7 bits.
    if (static_cast<int>(table.size()) == (1 << width) && width < 12) ++width;
    // Only an excess is caught here; a short stream returns fewer pixels, which the tests catch by
    // comparing the size.
    if (out.size() > expected) throw std::runtime_error("LZW data holds more pixels than the frame");
  }
  return out;
}

Gif parse_gif(const Bytes& bytes) {
  Gif gif;
  Reader r(bytes);
  gif.version = r.text(6);
  // Logical screen width and height, both little-endian.
  gif.width = static_cast<int>(r.le(2));
  gif.height = static_cast<int>(r.le(2));
  // Top bit says a global colour table follows; the low three bits give its size.
  const std::uint32_t packed = r.u8();
  gif.background = static_cast<int>(r.u8());
  r.skip(1); // aspect
  if (packed & 0x80) {
    // Two to the power of (k + 1) entries: k 4 gives 32 entries, k 6 gives 128.
    gif.table_size = 2 << (packed & 7);
    for (int i = 0; i < gif.table_size; ++i)
      gif.palette.push_back(r.be(3));
  }
  // Transparency declared by a graphic control extension applies only to the next image, so it is
  // held here and cleared after each image.
  std::optional<int> pending_transparency;
  // Data comes in sub-blocks, each a length byte and that many bytes, ended by a zero length; the
  // bytes are gathered into into when it is given, else skipped.
  auto skip_sub_blocks = [&](Bytes* into) {
    for (std::uint32_t n = r.u8(); n != 0; n = r.u8()) {
      if (into) {
        for (std::uint32_t i = 0; i < n; ++i)
          into->push_back(static_cast<std::uint8_t>(r.u8()));
      } else {
        r.skip(n);
      }
    }
  };
  while (true) {
    const std::uint32_t introducer = r.u8();
    if (introducer == 0x3B) {
      gif.trailer = true;
      break;
    }
    if (introducer == 0x21) {
      const std::uint32_t label = r.u8();
      if (label == 0xF9) {
        const std::uint32_t size = r.u8();
        // The fixed part of a graphic control extension must be exactly four bytes.
        if (size != 4) throw std::runtime_error("graphic control extension of wrong size");
        const std::uint32_t flags = r.u8();
        // Skips the two-byte delay time.
        r.skip(2);
        const int index = static_cast<int>(r.u8());
        if (flags & 1) pending_transparency = index;
        // Reads the terminating zero-length block that follows the extension's body.
        skip_sub_blocks(nullptr);
      } else {
        skip_sub_blocks(nullptr);
      }
    } else if (introducer == 0x2C) {
      const std::uint32_t left = r.le(2), top = r.le(2), w = r.le(2), h = r.le(2);
      const std::uint32_t flags = r.u8();
      if (flags & 0x80) {
        gif.local_table = true;
        // A local colour table is skipped, three bytes for each of its entries.
        r.skip(3u * (2u << (flags & 7)));
      }
      const int min_code_size = static_cast<int>(r.u8());
      Bytes data;
      skip_sub_blocks(&data);
      // Only the first image is decoded; later images are still read, so frames counts them all.
      if (++gif.frames == 1) {
        // Flag 0x40 marks an interlaced image, which is refused here.
        gif.frame_covers_screen = left == 0 && top == 0 && static_cast<int>(w) == gif.width &&
                                  static_cast<int>(h) == gif.height && !(flags & 0x40);
        gif.transparent = pending_transparency;
        gif.pixels = lzw_decode(data, min_code_size, static_cast<std::size_t>(w) * h);
      }
      pending_transparency.reset();
    } else {
      throw std::runtime_error("unknown GIF block");
    }
  }
  // Bytes after the trailer fail the parse rather than being ignored.
  if (!r.done()) throw std::runtime_error("bytes after the GIF trailer");
  return gif;
}

struct PictureCase {
  const char* file;
  // colours is the expected global colour table size.
  int width, height, colours;
  bool disc;     // transparent everywhere outside a centred disc
  int scale = 1; // the disc leaves a margin of one designed pixel, scale px
};

// Lets gtest print a case by its file name in failure messages instead of its raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.file;
}

class GifPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GifPicture, HasTheGameFormat) {
  const PictureCase& c = GetParam();
  const Gif gif = parse_gif(read_asset(c.file));
  EXPECT_EQ(gif.version, "GIF89a");
  EXPECT_EQ(gif.width, c.width);
  EXPECT_EQ(gif.height, c.height);
  EXPECT_EQ(gif.table_size, c.colours);
  EXPECT_EQ(gif.frames, 1);
  EXPECT_TRUE(gif.frame_covers_screen) << "the frame must fill the picture, not interlaced";
  EXPECT_FALSE(gif.local_table);
  EXPECT_TRUE(gif.trailer);
  ASSERT_TRUE(gif.transparent.has_value()) << "no transparent colour";
  // The transparent index must name an entry in the global table.
  EXPECT_LT(*gif.transparent, gif.table_size);
  ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
  // Every pixel's index must lie inside the global colour table.
  EXPECT_LT(*std::max_element(gif.pixels.begin(), gif.pixels.end()), gif.table_size);
}

TEST_P(GifPicture, IsTransparentAroundTheShapeAndOpaqueInside) {
  const PictureCase& c = GetParam();
  const Gif gif = parse_gif(read_asset(c.file));
  ASSERT_TRUE(gif.transparent.has_value());
  ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
  const auto t = static_cast<std::uint8_t>(*gif.transparent);
  auto at = [&](int x, int y) { return gif.pixels[static_cast<std::size_t>(y) * c.width + x]; };
  for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
    EXPECT_EQ(at(x, y), t) << "corner " << x << "," << y;
  EXPECT_NE(at(c.width / 2, c.height / 2), t) << "the middle of the picture is see-through";
  // Pictures not marked disc are checked only at the corners and the centre.
  if (!c.disc) return;
  // Every pixel whose centre lies outside the largest centred circle is
  // transparent; every pixel well inside it, past the disc's margin of one
  // designed pixel, is opaque.
  const double cx = c.width / 2.0, cy = c.height / 2.0, radius = std::min(cx, cy);
  int outside_opaque = 0, inside_clear = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // Distance from the picture's centre to the centre of this pixel.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > radius + 0.5 && at(x, y) != t) ++outside_opaque;
      // For the 600 x 595 picture, radius is 297.5: pixels farther than 298 must be transparent
      // and those nearer than 296.5 opaque; at scale 3 the 1800 x 1785 picture gets 892.5, with
      // the inner limit at 888.5.
      if (d < radius - c.scale - 1.0 && at(x, y) == t) ++inside_clear;
    }
  }
  EXPECT_EQ(outside_opaque, 0);
  EXPECT_EQ(inside_clear, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifPicture,
                         ::testing::Values(PictureCase{"polluted_earth.gif", 600, 595, 32, true},
                                           PictureCase{"shining_earth.gif", 600, 595, 32, true},
                                           PictureCase{"rocket.gif", 38, 114, 128, false},
                                           PictureCase{"polluted_earth@2x.gif", 1200, 1190, 32, true, 2},
                                           PictureCase{"shining_earth@2x.gif", 1200, 1190, 32, true, 2},
                                           PictureCase{"rocket@2x.gif", 76, 228, 128, false, 2},
                                           PictureCase{"polluted_earth@3x.gif", 1800, 1785, 32, true, 3},
                                           PictureCase{"shining_earth@3x.gif", 1800, 1785, 32, true, 3},
                                           PictureCase{"rocket@3x.gif", 114, 342, 128, false, 3}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '@', '_');
                           return name;
                         });

// The larger pictures, for displays that draw the window at twice or three
// times its size, must be the designed picture drawn again in more pixels:
// the same colour budget and transparency, and, filtered back down to the
// designed size, the same picture.
struct ScaledCase {
  const char* stem;
  int scale;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
  *os << c.stem << "@" << c.scale << "x";
}

// Each picture decoded once for all the tests that compare it: the stem's
// designed picture at scale 1, else its set for the scale. The name is made
// here, not passed in, so that no reference returned can seem to hang on a
// temporary argument.
const Gif& decoded_gif(const char* stem, int scale) {
  // Cached for the whole test run, so each file is parsed at most once; std::map never moves its
  // nodes on insert, so the references returned stay valid.
  static std::map<std::string, Gif> decoded;
  const std::string name = std::string(stem) + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".gif";
  auto found = decoded.find(name);
  // A failed parse throws before anything is inserted, so a later call tries the file again.
  if (found == decoded.end()) found = decoded.emplace(name, parse_gif(read_asset(name))).first;
  return found->second;
}

class ScaledPicture : public ::testing::TestWithParam<ScaledCase> {
protected:
  // Both references point into the decoded_gif cache, which outlives every fixture.
  ScaledPicture()
      : base_(decoded_gif(GetParam().stem, 1)), big_(decoded_gif(GetParam().stem, GetParam().scale)) {}

  // The picture as the game shows it on its blue window: the transparent
  // colour is the window's blue. Channels 0..2 are RGB, 3 is coverage 0..1.
  static std::array<double, 4> shown(const Gif& gif, int x, int y) {
    const int index = gif.pixels[static_cast<std::size_t>(y) * gif.width + x];
    if (gif.transparent && index == *gif.transparent) return {0, 0, 255, 0};
    // A palette entry 0x3366CC splits into the channels 51, 102 and 204.
    const std::uint32_t rgb = gif.palette[static_cast<std::size_t>(index)];
    return {double(rgb >> 16), double((rgb >> 8) & 0xFF), double(rgb & 0xFF), 1};
  }

  // The mean of a block of `n` x `n` designed pixels, from either picture: a
  // box filter over the matching (n * scale)^2 pixels of the larger one.
  std::array<double, 4> block(const Gif& gif, int scale, int bx, int by, int n) const {
    std::array<double, 4> sum{};
    // Side in the picture's own pixels: n 3 at scale 2 averages a 6 x 6 block of 36 pixels.
    const int side = n * scale;
    for (int y = by * side; y < (by + 1) * side; ++y)
      for (int x = bx * side; x < (bx + 1) * side; ++x) {
        const auto p = shown(gif, x, y);
        for (int k = 0; k < 4; ++k)
          sum[static_cast<std::size_t>(k)] += p[static_cast<std::size_t>(k)];
      }
    for (double& v : sum)
      v /= double(side) * side;
    return sum;
  }

  const Gif& base_;
  const Gif& big_;
};

TEST_P(ScaledPicture, IsExactlyScaleTimesTheDesignedSizeWithNoMoreColours) {
  const int s = GetParam().scale;
  EXPECT_EQ(big_.width, s * base_.width);
  EXPECT_EQ(big_.height, s * base_.height);
  // The larger picture's table may be no bigger than the designed one's.
  EXPECT_LE(big_.table_size, base_.table_size);
  const std::set<std::uint8_t> used(big_.pixels.begin(), big_.pixels.end());
  // Counts the distinct indices the larger picture actually uses, not just its table size.
  EXPECT_LE(used.size(), static_cast<std::size_t>(base_.table_size));
}

TEST_P(ScaledPicture, KeepsTheTransparentColourOfTheDesignedPicture) {
  ASSERT_TRUE(base_.transparent && big_.transparent);
  // The same slot, the same colour behind it (the window's blue, so that a
  // filtering scaler mixes in blue), and the background is that slot too.
  EXPECT_EQ(*big_.transparent, *base_.transparent);
  EXPECT_EQ(big_.palette[static_cast<std::size_t>(*big_.transparent)],
            base_.palette[static_cast<std::size_t>(*base_.transparent)]);
  // Both pictures must name the transparent slot as their background colour.
  EXPECT_EQ(big_.background, *big_.transparent);
  EXPECT_EQ(base_.background, *base_.transparent);
}

TEST_P(ScaledPicture, FilteredDownLooksLikeTheDesignedPicture) {
  const int s = GetParam().scale;
  ASSERT_EQ(big_.width, s * base_.width);
  ASSERT_EQ(big_.height, s * base_.height);
  // Dithering makes single pixels differ, so compare blocks of 3 x 3
  // designed pixels: their mean colour and how much of each the shape covers.
  const int n = 3;
  double colour_error = 0, worst_colour = 0, worst_cover = 0;
  int blocks = 0;
  // Only whole blocks are compared; for a height of 595, 198 rows of blocks fit and the last pixel
  // row is ignored.
  for (int by = 0; by < base_.height / n; ++by)
    for (int bx = 0; bx < base_.width / n; ++bx) {
      const auto a = block(base_, 1, bx, by, n);
      const auto b = block(big_, s, bx, by, n);
      // Mean absolute difference over the red, green and blue channels, each 0..255.
      const double colour = (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3;
      colour_error += colour;
      worst_colour = std::max(worst_colour, colour);
      worst_cover = std::max(worst_cover, std::abs(a[3] - b[3]));
      ++blocks;
    }
  EXPECT_LT(colour_error / blocks, 4.0) << "mean difference per channel, 0..255";
  EXPECT_LT(worst_colour, 40.0) << "a part of the picture differs from the designed one";
  EXPECT_LT(worst_cover, 0.25) << "the shape's outline moved";
}

TEST_P(ScaledPicture, HasDetailOfItsOwnNotBlownUpPixels) {
  // An enlargement of the designed picture repeats each pixel in a
  // scale x scale block; a picture drawn at the larger size does not.
  const int s = GetParam().scale;
  ASSERT_EQ(big_.width, s * base_.width);
  int blocks = 0, uniform = 0;
  for (int by = 0; by < base_.height; ++by)
    for (int bx = 0; bx < base_.width; ++bx) {
      // Top-left pixel of the s x s block that stands for designed pixel (bx, by).
      const auto first = big_.pixels[static_cast<std::size_t>(by * s) * big_.width + bx * s];
      // Blocks starting on the transparent slot are skipped, since empty background is uniform at
      // any size.
      if (base_.transparent && first == *base_.transparent) continue;
      bool same = true;
      // Both loops stop at the first pixel that differs from the block's first.
      for (int y = by * s; y < (by + 1) * s && same; ++y)
        for (int x = bx * s; x < (bx + 1) * s && same; ++x)
          same = big_.pixels[static_cast<std::size_t>(y) * big_.width + x] == first;
      ++blocks;
      uniform += same;
    }
  ASSERT_GT(blocks, 0);
  // Fewer than nine in ten opaque blocks may be a single repeated index.
  EXPECT_LT(double(uniform) / blocks, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScaledPicture,
                         ::testing::Values(ScaledCase{"polluted_earth", 2}, ScaledCase{"shining_earth", 2},
                                           ScaledCase{"rocket", 2}, ScaledCase{"polluted_earth", 3},
                                           ScaledCase{"shining_earth", 3}, ScaledCase{"rocket", 3}),
                         [](const auto& info) {
                           return std::string(info.param.stem) + "_" + std::to_string(info.param.scale) + "x";
                         });

// ---------------------------------------------------------------------------
// PNG (icon entries and the icon theme)

struct PngHeader {
  std::uint32_t width = 0, height = 0;
  std::uint32_t depth = 0, colour_type = 0;
};

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool starts_with_png(const Bytes& bytes, std::size_t at) {
  // The size check keeps the comparison inside the vector when the offset is near its end.
  return bytes.size() >= at + 8 && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin() + at);
}

// Walks the chunks: IHDR first, IEND last and ending the data exactly.
PngHeader parse_png(const Bytes& bytes, std::size_t at, std::size_t length) {
  if (!starts_with_png(bytes, at)) throw std::runtime_error("no PNG signature");
  // Chunks begin right after the eight-byte signature.
  Reader r(bytes, at + 8);
  PngHeader h;
  bool first = true, ended = false;
  while (!ended) {
    const std::uint32_t size = r.be(4);
    const std::string type = r.text(4);
    if (first) {
      // The header chunk must come first and hold exactly 13 bytes.
      if (type != "IHDR" || size != 13) throw std::runtime_error("PNG does not start with IHDR");
      h.width = r.be(4);
      h.height = r.be(4);
      h.depth = r.u8();
      h.colour_type = r.u8();
      // Skips the compression, filter and interlace bytes.
      r.skip(3);
      first = false;
    } else {
      // Other chunks are skipped whole; no chunk's CRC is verified.
      r.skip(size);
    }
    r.skip(4); // CRC
    ended = type == "IEND";
  }
  // The chunks must fill the given length exactly: the whole file for a theme icon, the entry's
  // declared length inside the ICO.
  if (r.pos() != at + length) throw std::runtime_error("PNG data does not end with IEND");
  return h;
}

TEST(IconTheme, EachSizeIsASquareRgbaPng) {
  for (int n : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(n);
    const std::string name = "icons/" + std::to_string(n) + "x" + std::to_string(n) + "/pyonk.png";
    const Bytes bytes = read_asset(name);
    const PngHeader h = parse_png(bytes, 0, bytes.size());
    EXPECT_EQ(h.width, static_cast<std::uint32_t>(n));
    EXPECT_EQ(h.height, static_cast<std::uint32_t>(n));
    EXPECT_EQ(h.depth, 8u);
    EXPECT_EQ(h.colour_type, 6u) << "RGBA expected, for a transparent background";
  }
}

// ---------------------------------------------------------------------------
// ICO

TEST(Icon, HoldsFifteenEntriesOfTheExpectedSizesAndDepths) {
  const Bytes bytes = read_asset("pyonk.ico");
  Reader r(bytes);
  // Reserved field, always zero in a valid icon directory.
  EXPECT_EQ(r.le(2), 0u);
  EXPECT_EQ(r.le(2), 1u) << "type 1 is an icon";
  const std::uint32_t count = r.le(2);
  // ASSERT rather than EXPECT, because the entry loop reads count directory records.
  ASSERT_EQ(count, 15u);

  std::multiset<std::pair<int, int>> seen;
  for (std::uint32_t i = 0; i < count; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    // A width byte of 0 stands for 256 pixels.
    const int width = static_cast<int>(r.u8());
    const int height = static_cast<int>(r.u8());
    const std::uint32_t colour_count = r.u8();
    EXPECT_EQ(r.u8(), 0u);
    const std::uint32_t planes = r.le(2);
    const int bits = static_cast<int>(r.le(2));
    const std::uint32_t length = r.le(4);
    const std::uint32_t offset = r.le(4);
    const int size = width == 0 ? 256 : width;
    EXPECT_EQ(width, height);
    EXPECT_EQ(planes, 1u);
    // Palette-sized depths state their colour count: 4 bits means 16; 8 bits or more must give 0.
    EXPECT_EQ(colour_count, bits < 8 ? (1u << bits) : 0u);
    // A multiset, so a duplicated size and depth pair also fails the final comparison.
    seen.insert({size, bits});
    // The entry must lie inside the file before its data is read.
    ASSERT_LE(static_cast<std::size_t>(offset) + length, bytes.size());

    // PNG entries are told apart from bitmaps by the PNG signature at their offset.
    if (starts_with_png(bytes, offset)) {
      const PngHeader h = parse_png(bytes, offset, length);
      EXPECT_EQ(h.width, static_cast<std::uint32_t>(size));
      EXPECT_EQ(h.height, static_cast<std::uint32_t>(size));
      EXPECT_EQ(bits, 32) << "PNG entries carry alpha";
      EXPECT_EQ(h.colour_type, 6u);
      continue;
    }
    // A bitmap: header, palette, colour rows, then the one-bit AND mask,
    // each row padded to four bytes; its height counts both images.
    Reader dib(bytes, offset);
    // The bitmap header must be the 40-byte form.
    EXPECT_EQ(dib.le(4), 40u);
    EXPECT_EQ(static_cast<int>(dib.le(4)), size);
    EXPECT_EQ(static_cast<int>(dib.le(4)), 2 * size);
    EXPECT_EQ(dib.le(2), 1u);
    EXPECT_EQ(static_cast<int>(dib.le(2)), bits);
    EXPECT_EQ(dib.le(4), 0u) << "uncompressed";
    // Skips the image size and the two resolution fields, four bytes each.
    dib.skip(12);
    // Colours used; zero means the full 2^bits palette.
    const std::uint32_t used = dib.le(4);
    // Four bytes per palette entry, present only for 8 bits or fewer: 8 bits with used 0 gives
    // 1024 bytes.
    const std::size_t palette = bits <= 8 ? 4u * (used ? used : (1u << bits)) : 0u;
    // Rows round up to whole 32-bit words: 24 pixels at 24 bits is 576 bits, 72 bytes.
    const std::size_t stride = static_cast<std::size_t>((size * bits + 31) / 32) * 4;
    const std::size_t mask_stride = static_cast<std::size_t>((size + 31) / 32) * 4;
    // A 32 x 32 entry at 4 bits needs 40 + 64 + (16 + 4) * 32 = 744 bytes.
    EXPECT_EQ(length, 40 + palette + (stride + mask_stride) * static_cast<std::size_t>(size));
  }
  const std::multiset<std::pair<int, int>> expected = {{256, 32}, {48, 32}, {48, 24}, {48, 8},  {32, 32},
                                                       {32, 24},  {32, 8},  {32, 4},  {24, 32}, {24, 24},
                                                       {24, 8},   {16, 32}, {16, 24}, {16, 8},  {16, 4}};
  EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------------------
// MIDI

std::uint32_t read_vlq(Reader& r) {
  // Seven bits per byte, most significant group first, top bit meaning more follow: 0x81 0x00
  // reads as 128.
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t b = r.u8();
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return v;
  }
  throw std::runtime_error("variable-length number longer than four bytes");
}

struct Midi {
  std::uint32_t format = 0, tracks_declared = 0, division = 0;
  std::uint32_t tracks_found = 0;
  // Starts true and is cleared by any track that fails the check.
  bool every_track_ends_with_end_of_track = true;
  // A set, so tracks ending on the same tick merge and a size of 1 means they all end together.
  std::set<std::uint32_t> end_ticks;               // where each track's end-of-track lies
  std::uint32_t last_note_end = 0;                 // in ticks
  // A later tempo event on the same tick overwrites an earlier one.
  std::map<std::uint32_t, std::uint32_t> tempo_at; // tick -> microseconds a beat
  std::set<std::uint32_t> programs;
  std::set<std::uint32_t> channels_with_notes;
};

Midi parse_midi(const Bytes& bytes) {
  Midi m;
  Reader r(bytes);
  // The header chunk must be MThd with a length of 6.
  if (r.text(4) != "MThd" || r.be(4) != 6) throw std::runtime_error("no MThd header of length 6");
  m.format = r.be(2);
  m.tracks_declared = r.be(2);
  m.division = r.be(2);
  while (!r.done()) {
    const std::string id = r.text(4);
    const std::uint32_t length = r.be(4);
    // Chunks other than MTrk are skipped whole and not counted as tracks.
    if (id != "MTrk") {
      r.skip(length);
      continue;
    }
    ++m.tracks_found;
    const std::size_t end = r.pos() + length;
    if (end > bytes.size()) throw std::runtime_error("track runs past the end of the file");
    // tick accumulates delta times; status is kept for running status and starts fresh in each
    // track.
    std::uint32_t tick = 0, status = 0;
    bool ended = false;
    // Per (channel, note): note-ons minus releases, so it must come back to zero by the track's
    // end.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> sounding;
    while (r.pos() < end && !ended) {
      tick += read_vlq(r);
      std::uint32_t byte = r.u8();
      if (byte == 0xFF) {
        const std::uint32_t type = r.u8();
        const std::uint32_t size = read_vlq(r);
        if (type == 0x2F) {
          ended = true;
          m.end_ticks.insert(tick);
        } else if (type == 0x51 && size == 3) {
          m.tempo_at[tick] = r.be(3);
          continue;
        }
        r.skip(size);
        continue;
      }
      // System exclusive events carry a length and are skipped.
      if (byte == 0xF0 || byte == 0xF7) {
        r.skip(read_vlq(r));
        continue;
      }
      std::uint32_t first;
      // A byte with the top bit set is a new status; otherwise running status applies and the byte
      // is already the first data byte.
      if (byte & 0x80) {
        status = byte;
        first = r.u8();
      } else {
        if (!status) throw std::runtime_error("running status without a status");
        first = byte;
      }
      const std::uint32_t kind = status & 0xF0, channel = status & 0x0F;
      // Program change and channel pressure carry one data byte; the other channel messages carry
      // two.
      const std::uint32_t second = (kind == 0xC0 || kind == 0xD0) ? 0 : r.u8();
      if (kind == 0xC0) m.programs.insert(first);
      // A note-on with velocity 0 counts as a release, as a note-off does.
      if (kind == 0x90 && second > 0) {
        m.channels_with_notes.insert(channel);
        ++sounding[{channel, first}];
      } else if (kind == 0x80 || (kind == 0x90 && second == 0)) {
        // Only releases move last_note_end, so it is the tick where the last note stops.
        m.last_note_end = std::max(m.last_note_end, tick);
        --sounding[{channel, first}];
      }
    }
    // The track must reach its end-of-track event exactly at the end of its chunk.
    if (!ended || r.pos() != end) m.every_track_ends_with_end_of_track = false;
    for (const auto& [key, n] : sounding)
      if (n != 0) throw std::runtime_error("a note is never released");
    // Jumps to the chunk's end even when parsing stopped early at end-of-track.
    r.seek(end);
  }
  return m;
}

// Sums the time spent at each tempo up to tick; with division 480 and the default tempo, tick 960
// is 960 * 500000 / 480 / 1e6 = 1 second.
double seconds_at(const Midi& m, std::uint32_t tick) {
  double seconds = 0;
  std::uint32_t from = 0, tempo = 500000; // the MIDI default: 120 beats a minute
  for (const auto& [at, t] : m.tempo_at) {
    // A tempo change at or after tick has no effect on the time to reach it.
    if (at >= tick) break;
    seconds += double(at - from) * tempo / m.division / 1e6;
    from = at;
    tempo = t;
  }
  return seconds + double(tick - from) * tempo / m.division / 1e6;
}

struct TuneCase {
  const char* file;
  double min_seconds, max_seconds;
  // Fewest distinct program numbers the tune must select.
  std::size_t min_programs;
  // Whether channel index 9 must have notes.
  bool drums;
};

void PrintTo(const TuneCase& c, std::ostream* os) {
  *os << c.file;
}

class MidiTune : public ::testing::TestWithParam<TuneCase> {};

TEST_P(MidiTune, IsAWellFormedStandardMidiFile) {
  const TuneCase& c = GetParam();
  const Midi m = parse_midi(read_asset(c.file));
  EXPECT_EQ(m.format, 1u);
  EXPECT_GE(m.tracks_declared, 2u);
  EXPECT_EQ(m.tracks_found, m.tracks_declared);
  EXPECT_GT(m.division, 0u);
  // A division with its top bit set would be SMPTE time rather than ticks a beat.
  EXPECT_LT(m.division, 0x8000u) << "ticks a beat, not SMPTE time";
  EXPECT_TRUE(m.every_track_ends_with_end_of_track);
}

TEST_P(MidiTune, EndsOneBeatAfterTheLastNoteAndLastsAsLongAsPlanned) {
  const TuneCase& c = GetParam();
  const Midi m = parse_midi(read_asset(c.file));
  ASSERT_EQ(m.end_ticks.size(), 1u) << "all tracks should end together";
  const std::uint32_t end = *m.end_ticks.begin();
  // The end-of-track lies exactly one beat, division ticks, after the last note is released.
  EXPECT_EQ(end, m.last_note_end + m.division);
  const double seconds = seconds_at(m, end);
  EXPECT_GE(seconds, c.min_seconds);
  EXPECT_LE(seconds, c.max_seconds);
  EXPECT_GE(m.programs.size(), c.min_programs);
  EXPECT_EQ(m.channels_with_notes.count(9) == 1, c.drums) << "General MIDI drums are on channel 10";
}

INSTANTIATE_TEST_SUITE_P(Tunes, MidiTune,
                         ::testing::Values(TuneCase{"pyonkgame2.mid", 60.0, 65.0, 3, true},
                                           TuneCase{"pyonkgame3.mid", 8.0, 12.0, 3, true}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           // Test name is the file name up to its first dot, "pyonkgame2" for
                           // "pyonkgame2.mid".
                           return name.substr(0, name.find('.'));
                         });

// ---------------------------------------------------------------------------
// MP3

struct Mp3 {
  int frames = 0; // audio frames, without a Xing/Info header frame
  std::set<int> sample_rates;
  std::set<int> bitrates; // kb/s
  // True only when the last frame ends exactly at the audio's end, after any trailing tag is
  // excluded.
  bool ends_on_a_frame = false;
};

Mp3 parse_mp3(const Bytes& bytes) {
  static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
  static const int kRates[4] = {44100, 48000, 32000, -1};
  Mp3 mp3;
  std::size_t at = 0;
  // An ID3v2 tag stores its size in four bytes of seven bits each: 0x00 0x00 0x02 0x01 gives 257,
  // plus the 10-byte tag header.
  if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
    const std::size_t size = (std::size_t(bytes[6]) << 21) | (std::size_t(bytes[7]) << 14) |
                             (std::size_t(bytes[8]) << 7) | bytes[9];
    at = 10 + size;
  }
  std::size_t end = bytes.size();
  // A 128-byte tag starting with "TAG" at the very end is left out of the frames.
  if (end >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' && bytes[end - 126] == 'G') end -= 128;
  bool first = true;
  while (at + 4 <= end) {
    const std::uint32_t h = (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                            (std::uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
    // The eleven top bits of a frame header must all be set; any gap between frames throws here.
    if ((h >> 21) != 0x7FF) throw std::runtime_error("lost frame sync at byte " + std::to_string(at));
    if (((h >> 19) & 3) != 3) throw std::runtime_error("not MPEG-1");
    if (((h >> 17) & 3) != 1) throw std::runtime_error("not layer III");
    // Index 0 and index 15 both fall to 0 or -1 and are refused below.
    const int bitrate = kBitrates[(h >> 12) & 15];
    const int rate = kRates[(h >> 10) & 3];
    if (bitrate <= 0 || rate < 0) throw std::runtime_error("bad bitrate or sample rate");
    // Frame length is 144000 * kbps / rate bytes plus the padding bit: 128 kb/s at 44100 gives
    // 417, or 418 padded.
    const std::size_t length =
        144000u * static_cast<std::size_t>(bitrate) / static_cast<std::size_t>(rate) + ((h >> 9) & 1);
    if (first) {
      // A first frame that holds a Xing or Info tag carries no audio.
      const std::size_t side = ((h >> 6) & 3) == 3 ? 17 : 32;
      // When the protection bit is clear, a two-byte CRC follows the header before the side
      // information.
      const std::size_t tag = at + 4 + ((h >> 16) & 1 ? 0 : 2) + side;
      // A tag position past the end yields an empty id, so that frame counts as audio.
      const std::string id = tag + 4 <= end ? std::string(bytes.begin() + tag, bytes.begin() + tag + 4) : "";
      if (id != "Xing" && id != "Info") ++mp3.frames;
      first = false;
    } else {
      ++mp3.frames;
    }
    mp3.sample_rates.insert(rate);
    mp3.bitrates.insert(bitrate);
    at += length;
  }
  // A truncated last frame leaves at past end, so this is false.
  mp3.ends_on_a_frame = at == end;
  return mp3;
}

TEST(LosingJingle, IsAnMp3Of44kHzFramesLastingThreeToFiveSeconds) {
  const Mp3 mp3 = parse_mp3(read_asset("lose2.mp3"));
  EXPECT_TRUE(mp3.ends_on_a_frame) << "trailing bytes after the last frame";
  EXPECT_EQ(mp3.sample_rates, std::set<int>{44100});
  ASSERT_FALSE(mp3.bitrates.empty());
  EXPECT_GE(*mp3.bitrates.begin(), 96);
  // Each layer III frame holds 1152 samples; at 44100 Hz, 172 frames last about 4.49 seconds.
  const double seconds = mp3.frames * 1152.0 / 44100.0;
  EXPECT_GE(seconds, 3.0);
  EXPECT_LE(seconds, 5.2); // the encoder pads up to two frames at each end
}

} // namespace
