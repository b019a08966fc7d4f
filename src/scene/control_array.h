// SPDX-License-Identifier: MIT
// Elements that share one name and differ by index, such as kira(0)..kira(4).
#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace scene {

template <class T, std::size_t N> class ControlArray {
public:
  explicit ControlArray(std::array<std::reference_wrapper<T>, N> members) : members_(members) {}

  T& operator[](std::size_t index) const { return members_[index].get(); }
  static constexpr std::size_t size() { return N; }

  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

private:
  std::array<std::reference_wrapper<T>, N> members_;
};

} // namespace scene
