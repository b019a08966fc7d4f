// SPDX-License-Identifier: MIT
// Paints a frame, or the part of it that a target's clip holds: the
// window's field with the background on it, the labels and images from the
// back of the stacking order to the front, then the buttons, which lie above
// every label and image.
#pragma once

#include "platform/layout/frame_elements.h"
#include "platform/sdl/background_layer.h"
#include "platform/sdl/draw_target.h"
#include "platform/sdl/element_painter.h"
#include "scene/color.h"

namespace platform {

// The target is the window's own; the background, when given, is up to
// date for the frame. The renderer is left unclipped.
void paint_frame(const DrawTarget& target, const FrameElements& elements, scene::Color field,
                 const BackgroundLayer* background, ElementPainter& painter);

} // namespace platform
