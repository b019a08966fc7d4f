// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/host.h"

#include "platform/sdl/loop/host_loop.h"

namespace platform::sdl {

// The constructor is private, so the pointer is made with new rather than make_unique; a null loop
// yields a null host, and every failure message comes from HostLoop::open.
std::unique_ptr<SdlHost> SdlHost::open(const std::filesystem::path& data_directory,
                                       const scene::WindowDesign& design) {
  auto loop = HostLoop::open(data_directory, design);
  if (!loop) return nullptr;
  return std::unique_ptr<SdlHost>(new SdlHost(std::move(loop)));
}

SdlHost::SdlHost(std::unique_ptr<HostLoop> loop) : loop_(std::move(loop)) {}

// Defined here, where HostLoop is a complete type, because unique_ptr needs that to destroy the
// loop.
SdlHost::~SdlHost() = default;

scene::Ports SdlHost::ports() {
  return loop_->ports();
}

// Each member forwards to the loop unchanged.
int SdlHost::run(scene::Runtime& runtime) {
  return loop_->run(runtime);
}

bool SdlHost::music_busy_ending() const {
  return loop_->music_busy_ending();
}

void SdlHost::set_loop_hook(LoopHook hook) {
  loop_->set_hook(std::move(hook));
}

double SdlHost::coordinates_per_pixel() const {
  return loop_->coordinates_per_pixel();
}

} // namespace platform::sdl
