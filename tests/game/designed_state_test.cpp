// SPDX-License-Identifier: MIT
#include "game/designed_state.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

// Shorthands for the two tables every test walks.
const auto& designed_elements = game::designed_state.elements;
const auto& designed_timers = game::designed_state.timers;
using scene::ElementRow;
using scene::Kind;

TEST(DesignedState, EachNameAndIndexIsUnique) {
  // Keyed on name and index together, since a control array repeats one name across its indices.
  std::set<std::pair<std::string_view, int>> seen;
  for (const ElementRow& row : designed_elements) {
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(seen.emplace(row.name, row.index).second) << row.name << "(" << row.index << ")";
  }
  // Timer rows carry only a name, so the name alone must be unique.
  std::set<std::string_view> timers;
  for (const auto& row : designed_timers)
    EXPECT_TRUE(timers.insert(row.name).second) << row.name;
}

TEST(DesignedState, EachKindHasOnlyItsOwnFields) {
  // A default-built Look stands for no look at all; images and text boxes must keep exactly it.
  const scene::Look no_look{};
  for (const ElementRow& row : designed_elements) {
    SCOPED_TRACE(std::string(row.name) + "(" + std::to_string(row.index) + ")");
    switch (row.kind) {
    case Kind::image:
      EXPECT_FALSE(row.picture.empty());
      EXPECT_EQ(row.tab_index, scene::no_index);
      EXPECT_TRUE(row.caption.empty());
      EXPECT_EQ(row.look, no_look);
      break;
    case Kind::text_box:
      EXPECT_FALSE(row.visible) << "text boxes are hidden at all times";
      EXPECT_EQ(row.look, no_look);
      EXPECT_TRUE(row.picture.empty());
      break;
    // Labels must use the standard style and then, by falling through, meet the button rules too:
    // no picture, a tab index and a font family.
    case Kind::label:
      EXPECT_EQ(row.look.style, scene::ButtonStyle::standard);
      [[fallthrough]];
    case Kind::command_button:
      EXPECT_TRUE(row.picture.empty());
      EXPECT_NE(row.tab_index, scene::no_index);
      EXPECT_FALSE(row.look.font.family.empty());
      break;
    }
  }
}

// Look-alike characters are easy to lose in an editor; pin their code points.
TEST(DesignedState, CaptionsKeepTheirLookAlikeCharacters) {
  const struct {
    std::string_view name;
    std::string_view expected;
  } cases[] = {
      {"ed", "\u7D42\u3000\u4E86"}, // ideographic space
      {"st", "\u958B  \u59CB"},     // two ordinary spaces
      {"Command1", "H P"},          // one ordinary space
      {"kira", "\uFF0B"},           // full-width plus
      {"mes", "\u3053\u308C\u304B\u3089\u3082\u5730\u7403\u3092\u5927\u5207\u306B\uFF01\u30FB"
              "\u6C34\u3092\u5927\u5207\u306B\uFF01\u30FB\u96FB\u6C17\u3092\u5927\u5207\u306B\uFF01\u30FB"
              "\u7269\u3092\u305F\u3044\u305B\u3064\u306B\uFF01"},
  };
  // Every row with the name is compared, so each index of an array must carry the same caption;
  // found fails the test if no row has the name.
  for (const auto& c : cases) {
    bool found = false;
    for (const ElementRow& row : designed_elements)
      if (row.name == c.name) {
        EXPECT_EQ(row.caption, c.expected) << row.name;
        found = true;
      }
    EXPECT_TRUE(found) << c.name;
  }
  // tai's caption is long, so only the fragment holding the look-alike characters is pinned, by
  // substring search.
  for (const ElementRow& row : designed_elements)
    if (row.name == "tai") {
      EXPECT_NE(row.caption.find("\u3000\u5236\u9650\u6642\u9593\u306F\uFF16\uFF10\u79D2\u30FB\uFF13"),
                std::string_view::npos)
          << "ideographic space, full-width digits and middle dots";
    }
}

} // namespace
