// SPDX-License-Identifier: MIT
// Draws the window as the scene holds it, at a scale of s device pixels to
// each designed pixel: the background, the labels and
// images from the back of the stacking order to the front, then the buttons,
// which lie above every label and image. Rasterised text is kept per element
// until its caption, font or box changes, and each picture is kept stretched
// to its image's size until that size changes (the back-most image only in
// the background, blended over the window's colour), so that a frame only
// copies.
// Between frames it remembers what it drew where, so that a frame can redraw
// just the places where something changed.
#pragma once

#include "platform/sdl/fonts.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/text.h"
#include "scene/form.h"

#include <SDL.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SceneRenderer {
public:
  // The scale is a multiple of a quarter; the pictures are the set for it.
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures, double scale);

  // Stretches the pictures that the next frame draws at a new size. True
  // when that took making a picture's texture, the dearest step of a frame
  // (a fresh window, the win): the caller may let the loop take its input
  // before the frame is drawn.
  bool prepare(const scene::Form& window);

  // Draws a whole frame into the renderer's target, without presenting it.
  void draw(const scene::Form& window);

  // Draws only the places where something changed since the last frame that
  // either call drew: the old and the new place of each element that moved,
  // appeared, vanished or changed its look, with everything that lies there,
  // in stacking order. The target must still hold that last frame. Returns
  // the rectangles drawn, for presenting; none when nothing visible changed.
  std::vector<SDL_Rect> draw_changes(const scene::Form& window);

private:
  using Key = std::pair<std::string_view, int>;

  struct RenderedText {
    std::string caption;
    scene::FontSpec font;
    TextLayout layout;
    bool rendered = false;
    bool empty = false; // nothing to draw: an empty text, or no font at all
    // The glyphs in each colour they are drawn in, so that drawing copies
    // them as they are rather than tinting them pixel by pixel.
    std::vector<std::pair<scene::Color, TexturePtr>> tinted;
    int width = 0;
    int height = 0;
    // Where the glyphs lie in it: the textures hold only that much.
    SDL_Rect ink{0, 0, 0, 0};
  };

  struct StretchedPicture {
    scene::Picture picture = {};
    int width = 0;
    int height = 0;
    TexturePtr texture = nullptr; // null when the picture could not be loaded
  };

  // What an element looked like when it was last drawn: whatever a frame
  // reads from it.
  struct Drawn {
    bool visible = false;
    SDL_Rect rect{};
    std::string caption;
    scene::Picture picture = {};
    bool enabled = true;
    bool focused = false;
    bool pressed = false;
    friend bool operator==(const Drawn& a, const Drawn& b) {
      return a.visible == b.visible && SDL_RectEquals(&a.rect, &b.rect) && a.caption == b.caption &&
             a.picture == b.picture && a.enabled == b.enabled && a.focused == b.focused &&
             a.pressed == b.pressed;
    }
  };

  // The background: the back-most image, the Earth, blended over the
  // window's colour once, with the labels behind it that overlap it, into a
  // texture of the place they cover, and copied from there until one of them
  // changes. It stands in for the image's stretched copy. A label behind the
  // image that lies apart from the place is drawn with the frame, as a label
  // in front of the image is: the countdown below the Earth changes every
  // second, and the background stays as it is.
  struct Background {
    TexturePtr texture = nullptr;
    SDL_Rect place{};
    // Where the image lies in the stacking order, and which of the elements
    // from it to the back the background holds.
    std::size_t first = 0;
    std::vector<bool> held;
    // What it holds, placed relative to the place: a background that only
    // moved is copied to its new place as it is.
    std::vector<Drawn> drawn;

    bool holds(std::size_t element) const { return texture && element >= first && held[element - first]; }
  };

  // Brings the background and the stretched pictures up to date for a
  // frame; whether there is a background.
  bool update_textures(const scene::Form& window);
  void draw_region(const scene::Form& window, const SDL_Rect* region, bool background);
  // Brings the background up to date; false when there is none.
  bool update_background(const scene::Form& window);
  // What the background would hold for the window now, without its texture;
  // none when there is none to keep.
  std::optional<Background> planned_background(const scene::Form& window);
  // Whether the background as it is serves for such a plan, moved to its place.
  bool background_serves(const Background& plan) const;
  // Where the back-most image lies in the stacking order, when it is
  // visible: the background is built on it.
  static std::optional<std::size_t> back_most_image(const scene::Form& window);
  // Lets go of what the frame did not use, and notes the back-most image's size.
  void finish_frame(const scene::Form& window);
  // An element's rectangle in the texture being drawn into.
  SDL_Rect placed(const scene::Control& control) const;
  void draw_label_or_image(const scene::Control& control);
  void draw_label(const scene::Label& label);
  void draw_image(const scene::Image& image);
  void draw_button(const scene::CommandButton& button, const scene::Form& window);
  RenderedText& text_of(const scene::Control& control, const std::string& caption, const TextLayout& layout,
                        scene::Color colour);
  SDL_Texture* tinted(RenderedText& text, scene::Color colour);
  SDL_Texture* stretched(const scene::Image& image, const SDL_Rect& rect);
  void draw_text(RenderedText& text, int x, int y, scene::Color colour);
  Drawn look_of(const scene::Control& control, const scene::Form& window);
  // The label's text, laid out in a box of the rectangle's size.
  RenderedText& label_text(const scene::Label& label, const SDL_Rect& rect);
  // Where a text drawn at a box's corner has ink, within the box.
  static SDL_Rect inked(const RenderedText& text, const SDL_Rect& box);
  void remember(const scene::Form& window);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  PictureStore& pictures_;
  const double scale_;
  // The width of a bevel's ring, a focus dot, a caption's press.
  const int line_px_;
  // Keyed by element name and index, which are the same in every window
  // built from the design, so play-again reuses the entries.
  std::map<Key, RenderedText> texts_;
  std::map<Key, StretchedPicture> stretched_;
  std::map<Key, Drawn> drawn_;
  Background background_;
  // Where the texture being drawn into lies in the window: the background's
  // place while it is drawn, else the window's corner.
  SDL_Point origin_{0, 0};
  bool drawn_once_ = false;
  // The back-most image's size at the last frame.
  SDL_Point back_image_size_{0, 0};
  // Whether the frame being drawn, and the one before, stretched a picture.
  bool stretched_this_frame_ = false;
  bool stretched_last_frame_ = false;
  // The part of the target that the frame being drawn may touch; none for a
  // whole frame.
  std::optional<SDL_Rect> region_;
};

} // namespace platform
