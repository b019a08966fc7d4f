// SPDX-License-Identifier: MIT
// The address of a document that the game asks to open: a file URL for a
// file of the data directory wherever the game lies, an https address as it
// is, and nothing for whatever could read as an option, carry more than an
// address or reach outside the data directory.
#include "platform/files/document_address.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using platform::document_address_of;
using testing::HasSubstr;

// Each case pairs an absolute path with the URL expected for it: blanks, non-ASCII bytes and
// characters such as %, #, ?, &, ; and quotes become percent escapes while each / stays, and the
// last case shows . and .. segments folded away first, so /opt/pyonk/bin/../share/./pyonk becomes
// /opt/pyonk/share/pyonk.
TEST(DocumentAddressTest, FileUrlsEncodeEverythingButPlainPathCharacters) {
  const struct {
    std::string_view path;
    std::string_view url;
  } cases[] = {
      {"/usr/share/pyonk/homepage/index.html", "file:///usr/share/pyonk/homepage/index.html"},
      {"/home/a b/My Games/share/pyonk/homepage/index.html",
       "file:///home/a%20b/My%20Games/share/pyonk/homepage/index.html"},
      {"/home/hanako/ゲーム/index.html", "file:///home/hanako/%E3%82%B2%E3%83%BC%E3%83%A0/index.html"},
      {"/opt/100%/#1?x=y&z;'\"<>/a.html", "file:///opt/100%25/%231%3Fx%3Dy%26z%3B%27%22%3C%3E/a.html"},
      {"/opt/pyonk/bin/../share/./pyonk/index.html", "file:///opt/pyonk/share/pyonk/index.html"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::file_url(c.path), c.url) << c.path;
}

// Builds a throwaway data directory for each test and removes it afterwards, so every address the
// tests build comes from a real file tree.
class DataDirectoryTest : public testing::Test {
protected:
  void SetUp() override {
    // The process id keeps parallel runs from sharing a root, and the blanks and non-ASCII
    // characters in the name make every file URL built under it go through the encoding.
    root = std::filesystem::temp_directory_path() /
           ("pyonk document address test " + std::to_string(getpid()) + " ピョンク");
    data = root / "share" / "pyonk";
    std::filesystem::create_directories(data / "homepage");
    std::ofstream(data / "homepage" / "index.html") << "<!DOCTYPE html>\n";
    // outside.html sits two levels above data, beside share/, which is where the ../ cases try to
    // reach.
    std::ofstream(root / "outside.html") << "<!DOCTYPE html>\n";
    // A real file named like a command-line option, so the table can show it is given a file URL
    // rather than refused.
    std::ofstream(data / "--new-window") << "<!DOCTYPE html>\n";
  }
  // remove_all takes the whole tree, including whatever a test deleted or left behind.
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  std::filesystem::path data;
};

// The address must equal file_url of the absolute path, and the two substring checks confirm that
// the root's blanks and non-ASCII name appear percent-encoded in it.
TEST_F(DataDirectoryTest, AFileOfTheDataDirectoryIsItsFileUrlWhereverTheGameLies) {
  const auto page = document_address_of("homepage/index.html", data);
  EXPECT_EQ(page.address, platform::file_url(data / "homepage" / "index.html"));
  EXPECT_THAT(page.address, HasSubstr("pyonk%20document%20address%20test%20"));
  EXPECT_THAT(page.address,
              HasSubstr("%E3%83%94%E3%83%A7%E3%83%B3%E3%82%AF/share/pyonk/homepage/index.html"));
  EXPECT_EQ(page.problem, "");
}

// An https address passes through unchanged only with a host and no blank, control character,
// backquote, broken escape or non-ASCII host. Every other scheme, a leading dash, and a path that
// is absolute, climbs with .., starts with ./, names a directory or names a missing file gets no
// address.
TEST_F(DataDirectoryTest, OnlyPlainHttpsAddressesAndFilesInsideTheDataDirectoryHaveOne) {
  const struct {
    std::string_view document;
    std::string address; // empty: refused
  } cases[] = {
      {"https://pyonk.example.jp/", "https://pyonk.example.jp/"},
      {"https://example.org/~maker/pyonk/index.html?lang=ja#top",
       "https://example.org/~maker/pyonk/index.html?lang=ja#top"},
      {"https://pyonk.example.jp/a%20b", "https://pyonk.example.jp/a%20b"},
      {"https://pyonk.example.jp/$(id)", "https://pyonk.example.jp/$(id)"}, // no shell ever reads it
      {"http://pyonk.example.jp/", ""},
      {"ftp://pyonk.example.jp/", ""},
      {"mailto:maker@example.jp", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"-https://pyonk.example.jp/", ""},
      {"--new-window", platform::file_url(data / "--new-window")}, // a file: it cannot read as an option
      {"https:///etc/passwd", ""},
      {"https://", ""},
      {"https://pyonk.example.jp/ --new-window", ""},
      {"https://pyonk.example.jp/\n", ""},
      {"https://pyonk.example.jp/`id`", ""},
      {"https://pyonk.example.jp/a%2", ""},
      {"https://ピョンク.example.jp/", ""},
      {"/etc/passwd", ""},
      {"../outside.html", ""},
      {"homepage/../../outside.html", ""},
      {"./homepage/index.html", ""},
      {"homepage/", ""},
      {"homepage/missing.html", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto page = document_address_of(c.document, data);
    EXPECT_EQ(page.address, c.address) << c.document;
    // A problem text must accompany every refusal and be absent from every accepted address.
    EXPECT_EQ(page.problem.empty(), !c.address.empty()) << c.document;
  }
}

// Once the file is deleted, the problem names its full path; a data directory given as the
// relative "share/pyonk" yields no address either.
TEST_F(DataDirectoryTest, AMissingFileOrARelativeDataDirectoryIsNamedAsTheProblem) {
  std::filesystem::remove(data / "homepage" / "index.html");
  const auto missing = document_address_of("homepage/index.html", data);
  EXPECT_EQ(missing.address, "");
  EXPECT_EQ(missing.problem, "there is no file " + (data / "homepage" / "index.html").string());
  EXPECT_EQ(document_address_of("homepage/index.html", "share/pyonk").address, "");
}

// The browser opens documents relative to the site without asking a file
// system, so the rule itself must refuse what could leave the game's files.
TEST(DocumentKind, OnlyPlainHttpsAddressesAndPlainRelativePathsCanBeOpened) {
  using platform::DocumentKind;
  // kind_of_document judges the text alone, with no data directory, so a protocol-relative
  // address, an absolute path and any .. segment are refused here too.
  const struct {
    std::string_view document;
    DocumentKind kind;
  } cases[] = {
      {"https://pyonk.example.jp/index.html", DocumentKind::https_address},
      {"homepage/index.html", DocumentKind::data_file},
      {"https://pyonk.example.jp/ --new-window", DocumentKind::unopenable},
      {"http://pyonk.example.jp/", DocumentKind::unopenable},
      {"javascript:alert(1)", DocumentKind::unopenable},
      {"//evil.example.jp/", DocumentKind::unopenable},
      {"/etc/passwd", DocumentKind::unopenable},
      {"../outside.html", DocumentKind::unopenable},
      {"homepage/../../outside.html", DocumentKind::unopenable},
      {"", DocumentKind::unopenable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::kind_of_document(c.document), c.kind) << c.document;
}

} // namespace
