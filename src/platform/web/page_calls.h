// SPDX-License-Identifier: MIT
// What the C++ half of the browser host asks of its JavaScript half
// (host_library.js): drawing on the page's canvas in device pixels, rasterised
// text kept on the page by number, the tunes through Web Audio, the timer,
// and the page itself.
#pragma once

extern "C" {

// Sets up the page: tells pyonk_viewport_changed the viewport's size now and
// after every change of it, and calls pyonk_start once its fonts are loaded.
void pyonk_page_begin();

void pyonk_draw_fill(int x, int y, int width, int height, int rgb);
// Draws a picture of the design, from the set for the scale, stretched to the rectangle.
void pyonk_draw_picture(const char* name, int x, int y, int width, int height);
void pyonk_draw_clip(int x, int y, int width, int height);
void pyonk_draw_unclip();

// A transparent text raster, width x height, for glyphs laid into it.
int pyonk_text_new(int width, int height);
void pyonk_text_glyph(int text, const char* css_family, double em_px, int slanted, int rgb, int code_point,
                      int x, int baseline_y);
void pyonk_text_draw(int text, int x, int y);
void pyonk_text_delete(int text);

// Names a tune that the game may play, so that the page prepares it early.
void pyonk_audio_know(const char* file);
// Starts a tune from its beginning: false when the page cannot sound.
int pyonk_audio_start(int tune, const char* file);
void pyonk_audio_stop(int tune);
// Nothing sounds: the page may let its audio output rest.
void pyonk_audio_silent();

// Calls back pyonk_timers_due after the delay; a negative delay calls nothing.
void pyonk_page_schedule(double delay_ms);
// Calls back pyonk_paint once the event in hand has been handled.
void pyonk_page_paint_soon();
// Sizes the canvas: on the page in CSS pixels, its backing store in device
// pixels; picture_set names the set drawn at that size, which the page keeps
// for play offline.
void pyonk_page_size_canvas(double css_width, double css_height, int width, int height,
                            const char* picture_set);
// Loads the file that a picture of the design is drawn from before the
// first frame is painted; a new file for the name replaces the old once it
// has loaded.
void pyonk_page_want_picture(const char* name, const char* file);
// Opens an address of the site in a new tab.
void pyonk_page_open(const char* address);
// The window was unloaded: the game is over and the page says so.
void pyonk_page_ended();
}
