// SPDX-License-Identifier: MIT
// Where the game looks for its data when a packager moves the binary or the
// data away from bin/ and share/pyonk/, and that the build tree still works.
#include "platform/posix/data_dir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DataDirectory : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pyonk-data-dir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Lays out a fresh tree with these directories and plain files.
  void lay_out(const std::vector<const char*>& directories, const std::vector<const char*>& files) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const char* directory : directories)
      fs::create_directories(root_ / directory);
    for (const char* file : files) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "not a directory\n";
    }
  }

  fs::path root_;
};

struct Case {
  const char* what;
  const char* executable;               // relative to the tree's root
  const char* installed_relative;       // from the executable's directory
  std::vector<const char*> directories; // that exist in the tree
  std::vector<const char*> files;       // plain files that exist in the tree
  const char* expected;                 // relative to the tree's root
};

TEST_F(DataDirectory, FollowsTheInstalledLayoutAndFallsBackToTheBuildTree) {
  const Case cases[] = {
      {"default layout", "bin/pyonk", "../share/pyonk", {"share/pyonk"}, {}, "share/pyonk"},
      {"default layout, data missing", "bin/pyonk", "../share/pyonk", {}, {}, "share/pyonk"},
      {"unnormalised executable path", "bin/../bin/./pyonk", "../share/pyonk", {}, {}, "share/pyonk"},
      {"Debian's games layout, installed",
       "games/pyonk",
       "../share/games/pyonk",
       {"share/games/pyonk", "share/pyonk"},
       {},
       "share/games/pyonk"},
      {"moved data, installed",
       "bin/pyonk",
       "../share/games/pyonk",
       {"share/games/pyonk", "share/pyonk"},
       {},
       "share/games/pyonk"},
      {"moved data, in the build tree",
       "bin/pyonk",
       "../share/games/pyonk",
       {"share/pyonk"},
       {},
       "share/pyonk"},
      {"moved data, nothing there", "bin/pyonk", "../share/games/pyonk", {}, {}, "share/games/pyonk"},
      {"moved data, a file in its place",
       "bin/pyonk",
       "../share/games/pyonk",
       {"share/pyonk"},
       {"share/games/pyonk"},
       "share/pyonk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay_out(c.directories, c.files);
    EXPECT_EQ(platform::data_directory_for(root_ / c.executable, c.installed_relative),
              (root_ / c.expected).lexically_normal());
  }
}

} // namespace
