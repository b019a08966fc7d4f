/*
 * Finds the data directory through the /proc/self/exe link: two levels up from the executable,
 * then share/pyonk, so /opt/x/bin/pyonk gives /opt/x/share/pyonk.
 */
#include "platform/data_dir.h"

#include <system_error>

namespace platform {

std::filesystem::path data_directory_for(const std::filesystem::path& executable) {
  return (executable.parent_path().parent_path() / "share" / "pyonk").lexically_normal();
}

std::optional<std::filesystem::path> data_directory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return data_directory_for(executable);
}

} // namespace platform
