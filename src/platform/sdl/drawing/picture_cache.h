// SPDX-License-Identifier: MIT
// Every texture made from a picture, and when each goes: the picture's own
// texture, made from the picture store's decoded image, and each image's
// copy of its picture stretched to the image's size. A frame only copies the
// stretched copies; a picture's own texture serves only to stretch it, and
// is four times the size of what the store keeps.
#pragma once

#include "platform/drawing/frame_elements.h"
#include "platform/sdl/drawing/pictures.h"
#include "platform/sdl/sdl_ptr.h"

#include <SDL.h>
#include <functional>
#include <map>
#include <string>

namespace platform::sdl {

class PictureCache {
public:
  PictureCache(SDL_Renderer* renderer, PictureStore& store);
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // An image's picture stretched to a size, kept until the image shows
  // another picture or takes another size. Null when the picture could not
  // be loaded, for an empty size, and where no texture could be made.
  SDL_Texture* stretched(const ElementKey& image, scene::Picture picture, int width_px, int height_px);
  // The picture's own texture: null for no picture and for a picture that
  // could not be loaded.
  SDL_Texture* picture_texture(scene::Picture picture);
  // Lets go of an image's stretched copy, once something else holds it.
  void forget(const ElementKey& image);

  // Ends a frame. The pictures' own textures are kept only while frame
  // after frame stretches a picture anew, as while the Earth narrows.
  void finish_frame();

  // Whether the picture's own texture is held now.
  bool holds_texture(scene::Picture picture) const;

private:
  struct Stretched {
    scene::Picture picture = {};
    int width_px = 0;
    int height_px = 0;
    TexturePtr texture = nullptr; // null when the picture could not be loaded
  };

  SDL_Renderer* renderer_;
  PictureStore& store_;
  std::map<std::string, TexturePtr, std::less<>> pictures_;
  std::map<ElementKey, Stretched> stretched_;
  // Whether the frame being drawn, and the one before, stretched a picture.
  bool stretched_this_frame_ = false;
  bool stretched_last_frame_ = false;
};

} // namespace platform::sdl
