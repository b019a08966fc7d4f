// SPDX-License-Identifier: MIT
#include "platform/posix/data_dir.h"

#include <system_error>

// The build sets this from its install directories; the build tree's own
// layout is the default.
#ifndef PYONK_INSTALLED_DATA_DIR
#define PYONK_INSTALLED_DATA_DIR "../share/pyonk"
#endif

namespace platform {

std::filesystem::path data_directory_for(const std::filesystem::path& executable,
                                         const std::filesystem::path& installed_relative) {
  const auto bin_directory = executable.parent_path();
  const auto installed = (bin_directory / installed_relative).lexically_normal();
  const auto build_tree = (bin_directory.parent_path() / "share" / "pyonk").lexically_normal();
  if (installed == build_tree) return installed;
  // When neither exists, name the installed place: that is where a player
  // should look when the game reports a missing file.
  std::error_code error;
  if (!std::filesystem::is_directory(installed, error) && std::filesystem::is_directory(build_tree, error))
    return build_tree;
  return installed;
}

std::filesystem::path data_directory_for(const std::filesystem::path& executable) {
  return data_directory_for(executable, PYONK_INSTALLED_DATA_DIR);
}

std::optional<std::filesystem::path> data_directory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return data_directory_for(executable);
}

} // namespace platform
