// SPDX-License-Identifier: MIT
#include "platform/sdl/frame_painter.h"

#include "platform/layout/damage.h"
#include "platform/sdl/pixels.h"

namespace platform {

void paint_frame(const DrawTarget& target, const FrameElements& elements, scene::Color field,
                 const BackgroundLayer* background, ElementPainter& painter) {
  // Clipping comes first, so the field and every element stay inside the region being drawn.
  clip_to(target);
  // An opaque label that covers the whole region hides everything behind it
  // there: the region is drawn from that label forwards.
  const std::optional<std::size_t> cover =
      target.clip ? front_most_cover(elements, *target.clip) : std::nullopt;
  // Higher indices lie further back, and the loop runs downward. With five elements and a cover at
  // index 2, only 2, 1 and 0 are drawn; with no cover, 4 down to 0 are drawn.
  const std::size_t drawn_from_back = cover ? *cover + 1 : elements.size();
  const bool field_shows = !cover;
  if (field_shows) {
    Rect whole{0, 0, 0, 0};
    // Without a clip, the field fills the renderer's whole output.
    SDL_GetRendererOutputSize(target.renderer, &whole.w, &whole.h);
    const Rect area = target.clip.value_or(whole);
    SDL_SetRenderDrawColor(target.renderer, field.red, field.green, field.blue, 255);
    if (background) {
      background->paint(target, area);
    } else {
      const SDL_Rect filled = sdl_rect(area);
      SDL_RenderFillRect(target.renderer, &filled);
    }
  }
  const auto shows = [&](const FrameElement& element) {
    return element.look.visible && (!target.clip || overlaps(element.box, *target.clip));
  };
  for (std::size_t i = drawn_from_back; i-- > 0;)
    if (!(background && field_shows && background->holds(i)) && shows(elements[i]))
      painter.paint_label_or_image(target, elements[i]);
  // Buttons get a second pass over every element, unbounded by the cover, so they lie above all
  // labels and images.
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].control->kind() == scene::Kind::command_button && shows(elements[i]))
      painter.paint_button(target, elements[i]);
  SDL_RenderSetClipRect(target.renderer, nullptr);
}

} // namespace platform
