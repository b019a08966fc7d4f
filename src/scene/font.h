// A font as the window's design names it: a family, a size in quarter points,
// and the bold and italic flags. The host resolves it to a real face.
#pragma once

#include <string_view>

namespace scene {

struct FontSpec {
  std::string_view family = {};
  int quarter_points = 36; // 9 pt
  bool bold = false;
  bool italic = false;

  constexpr double points() const { return quarter_points / 4.0; }
  friend constexpr bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The four designed families, spelled exactly as the design writes them.
inline constexpr std::string_view ms_pgothic = "ＭＳ Ｐゴシック";
inline constexpr std::string_view ms_pmincho = "ＭＳ Ｐ明朝";
inline constexpr std::string_view hg_pop = "HG創英角ﾎﾟｯﾌﾟ体";
inline constexpr std::string_view hgs_gothic_ub = "HGS創英角ｺﾞｼｯｸUB";

} // namespace scene
