// SPDX-License-Identifier: MIT
#include "platform/drawing/paint_list.h"

#include "platform/drawing/button_face.h"
#include "platform/drawing/damage.h"
#include "platform/drawing/pixel_grid.h"

namespace platform {
namespace {

constexpr scene::Color disabled_caption{128, 128, 128};
constexpr scene::Color emboss{255, 255, 255};

// A caption laid out in a box, when there is anything to draw; placed by
// the caller.
std::optional<paint::Text> caption_text(const ElementKey& element, const scene::FontSpec& font,
                                        std::string_view caption, const TextLayout& layout,
                                        scene::Color colour, double scale, TextMetrics& metrics) {
  if (caption.empty()) return std::nullopt;
  const FontMetrics* at_scale = metrics.font(font, scale);
  if (!at_scale) return std::nullopt;
  // A wrapped caption breaks where it breaks at the designed size, so that
  // a player sees the same lines at every scale.
  const FontMetrics* designed = layout.wrap ? metrics.font(font, 1.0) : nullptr;
  return paint::Text{.element = element,
                     .font = font,
                     .scale = scale,
                     .colour = colour,
                     .block = lay_out_text(*at_scale, designed, caption, layout),
                     .overstrike_px = at_scale->overstrike_px()};
}

} // namespace

std::optional<paint::Text> label_caption(const scene::Label& label, const Rect& box, double scale,
                                         TextMetrics& metrics) {
  const scene::Look& look = label.look();
  std::optional<paint::Text> caption =
      caption_text({label.name(), label.index()}, look.font, label.caption(), label_layout(label, box),
                   look.fore_color, scale, metrics);
  if (caption) {
    caption->x = box.x;
    caption->y = box.y;
  }
  return caption;
}

namespace {

// Where a backdrop's top-left corner lies in the window.
struct Origin {
  int x = 0;
  int y = 0;
};

// Adds the operations of one target: the window, where drawing stays inside
// a region, or a backdrop, whose top-left corner lies at an origin in the
// window.
class Painting {
public:
  Painting(const Frame& frame, TextMetrics& metrics, PaintList& list, Rect area, Origin origin = {})
      : frame_(frame), metrics_(metrics), list_(list), area_(area), origin_(origin),
        line_px_(line_width(frame.scale)) {}

  void clip() { list_.push_back(paint::Clip{area_}); }

  void fill(const Rect& rect, scene::Color colour) { list_.push_back(paint::Fill{placed(rect), colour}); }

  // Labels and images; buttons have their own pass, above them.
  void label_or_image(const FrameElement& element) {
    if (const auto* label = scene::as<scene::Label>(*element.control))
      this->label(*label, element.box);
    else if (const auto* image = scene::as<scene::Image>(*element.control))
      this->image(*image, element);
  }

  void button(const FrameElement& element) {
    const auto& button = static_cast<const scene::CommandButton&>(*element.control);
    const Rect rect = placed(element.box);
    const scene::Look& look = button.look();
    const bool pressed = element.look.pressed;
    const scene::Color face =
        look.style == scene::ButtonStyle::graphical ? look.back_color : standard_button_face;
    add_button_face(list_, rect, face, {.pressed = pressed, .focused = element.look.focused}, line_px_);

    const TextLayout layout{.box_width_px = rect.w, .align = TextAlign::centre, .wrap = false};
    const scene::Color colour = button.enabled() ? look.fore_color : disabled_caption;
    std::optional<paint::Text> caption =
        caption_text(element.key, look.font, button.caption(), layout, colour, frame_.scale, metrics_);
    if (!caption) return;
    // A pressed button's caption moves down and right by a line's width, and
    // a disabled one is embossed by as much.
    const int shift = pressed ? line_px_ : 0;
    caption->x = rect.x + shift;
    caption->y = rect.y + (rect.h - caption->block.height_px) / 2 + shift;
    within(rect, [&] {
      if (!button.enabled()) {
        paint::Text embossed = *caption;
        embossed.colour = emboss;
        embossed.x += line_px_;
        embossed.y += line_px_;
        list_.push_back(std::move(embossed));
      }
      list_.push_back(std::move(*caption));
    });
  }

private:
  Rect placed(const Rect& in_window) const {
    return {in_window.x - origin_.x, in_window.y - origin_.y, in_window.w, in_window.h};
  }

  void label(const scene::Label& label, const Rect& box) {
    const Rect rect = placed(box);
    const scene::Look& look = label.look();
    if (look.back_style == scene::BackStyle::opaque) list_.push_back(paint::Fill{rect, look.back_color});
    std::optional<paint::Text> caption = label_caption(label, rect, frame_.scale, metrics_);
    if (caption) within(rect, [&] { list_.push_back(std::move(*caption)); });
  }

  void image(const scene::Image& image, const FrameElement& element) {
    if (image.picture().empty()) return;
    list_.push_back(paint::Picture{element.key, image.picture(), placed(element.box)});
  }

  // Keeps what `draw` adds inside a rectangle as well; nothing is added
  // where the two do not meet.
  template <typename Draw> void within(const Rect& rect, Draw draw) {
    const std::optional<Rect> inside = overlap(rect, area_);
    if (!inside) return;
    list_.push_back(paint::Clip{*inside});
    draw();
    list_.push_back(paint::Clip{area_});
  }

  const Frame& frame_;
  TextMetrics& metrics_;
  PaintList& list_;
  Rect area_;
  Origin origin_;
  // The width of a bevel's ring, a focus dot, a caption's press.
  const int line_px_;
};

// Where the back-most image lies among the elements, when it is visible:
// a backdrop is built on it.
std::optional<std::size_t> back_most_image(const FrameElements& elements) {
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].control->kind() == scene::Kind::image)
      return elements[i].look.visible ? std::optional(i) : std::nullopt;
  return std::nullopt;
}

// Fills an area but for a hole in it, where a copy will go: filling costs as
// much as copying, so the part that the copy covers is not filled first.
void fill_around(PaintList& list, const Rect& area, const Rect& hole, scene::Color colour) {
  const std::optional<Rect> inside = overlap(area, hole);
  if (!inside) {
    list.push_back(paint::Fill{area, colour});
    return;
  }
  const Rect bands[] = {
      {area.x, area.y, area.w, inside->y - area.y},
      {area.x, inside->y + inside->h, area.w, area.y + area.h - (inside->y + inside->h)},
      {area.x, inside->y, inside->x - area.x, inside->h},
      {inside->x + inside->w, inside->y, area.x + area.w - (inside->x + inside->w), inside->h},
  };
  for (const Rect& band : bands)
    if (!band.empty()) list.push_back(paint::Fill{band, colour});
}

void add_region(PaintList& list, const Frame& frame, const Rect& region, TextMetrics& metrics,
                const BackdropPlan* backdrop) {
  const FrameElements& elements = frame.elements;
  Painting painting(frame, metrics, list, region);
  painting.clip();
  // An opaque label that covers the whole region hides everything behind it
  // there: the region is drawn from that label forwards.
  const std::optional<std::size_t> cover = front_most_cover(elements, region);
  const bool field_shows = !cover;
  const bool backdrop_shows = backdrop && field_shows;
  if (backdrop_shows) {
    fill_around(list, region, backdrop->place, frame.field);
    list.push_back(paint::Backdrop{backdrop->place});
  } else if (field_shows) {
    painting.fill(region, frame.field);
  }
  const auto shows = [&](const FrameElement& element) {
    return element.look.visible && overlaps(element.box, region);
  };
  for (std::size_t i = cover ? *cover + 1 : elements.size(); i-- > 0;)
    if (!(backdrop_shows && backdrop->holds(i)) && shows(elements[i])) painting.label_or_image(elements[i]);
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].control->kind() == scene::Kind::command_button && shows(elements[i]))
      painting.button(elements[i]);
}

} // namespace

std::optional<BackdropPlan> plan_backdrop(const FrameElements& elements) {
  const std::optional<std::size_t> image = back_most_image(elements);
  if (!image) return std::nullopt;
  const std::size_t first = *image;
  // The place: the image's, grown by each visible label behind it that
  // overlaps it, until no label left out overlaps it.
  Rect place = elements[first].box;
  std::vector<bool> held(elements.size() - first, false);
  held[0] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = first + 1; i < elements.size(); ++i) {
      const FrameElement& element = elements[i];
      if (held[i - first] || element.control->kind() != scene::Kind::label || !element.look.visible) continue;
      if (!overlaps(element.box, place)) continue;
      place = bounding(place, element.box);
      held[i - first] = true;
      grew = true;
    }
  }
  if (place.empty()) return std::nullopt;
  return BackdropPlan{.place = place, .first = first, .held = std::move(held)};
}

PaintList paint_list(const Frame& frame, const std::vector<Rect>& regions, TextMetrics& metrics,
                     const BackdropPlan* backdrop) {
  PaintList list;
  for (const Rect& region : regions)
    if (!region.empty()) add_region(list, frame, region, metrics, backdrop);
  if (!list.empty()) list.push_back(paint::Unclip{});
  return list;
}

PaintList backdrop_paint_list(const Frame& frame, const BackdropPlan& backdrop, TextMetrics& metrics) {
  PaintList list;
  const Rect place = backdrop.place;
  Painting painting(frame, metrics, list, {0, 0, place.w, place.h}, {place.x, place.y});
  painting.clip();
  list.push_back(paint::Fill{{0, 0, place.w, place.h}, frame.field});
  for (std::size_t i = frame.elements.size(); i-- > backdrop.first;)
    if (backdrop.holds(i)) painting.label_or_image(frame.elements[i]);
  list.push_back(paint::Unclip{});
  return list;
}

} // namespace platform
