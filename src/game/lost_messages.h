// SPDX-License-Identifier: MIT
// The words of encouragement after a lost game, one drawn at random each time.
#pragma once

#include <array>
#include <string_view>

namespace game {

inline constexpr std::array<std::string_view, 13> lost_messages{
    "ざんねん！",
    "狙いをさだめて！",
    "おしかった！",
    "がんばれ！",
    "もうすこしだ！",
    "もういっかいだな！",
    "リラックスして！",
    "これからこれから！",
    "早く地球に輝きを！",
    "慎重にねらって！",
    "！！！！",
    "まだまだ！",
    "エンディングが見たい！",
};

} // namespace game
