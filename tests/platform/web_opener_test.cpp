// SPDX-License-Identifier: MIT
// The home page's address and the opener's arguments: a file URL for the
// shipped page wherever the game lies, an https address when one was set at
// build time, and a refusal of anything that could read as an option or
// carry more than an address. Then the opener itself, when it is missing or
// fails.
#include "platform/web_opener.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

using platform::find_home_page;
using platform::opener_arguments;
using testing::HasSubstr;

// Each case pins one rule: spaces become %20, every UTF-8 byte of a non-ASCII name becomes its own
// %XX escape, the characters % # ? = & ; ' " < > are escaped too, and "." and ".." segments are
// resolved away without touching the disk.
TEST(WebOpenerTest, FileUrlsEncodeEverythingButPlainPathCharacters) {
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

// Builds a real data directory with a homepage/index.html under the system temporary directory, so
// that find_home_page can check that the shipped page exists.
class HomePageTest : public testing::Test {
protected:
  void SetUp() override {
    // The name holds spaces and non-ASCII characters so the shipped address must carry escapes,
    // and the process id keeps two runs at once from sharing or deleting each other's directory.
    root = std::filesystem::temp_directory_path() /
           ("pyonk home page test " + std::to_string(getpid()) + " ピョンク");
    data = root / "share" / "pyonk";
    std::filesystem::create_directories(data / "homepage");
    std::ofstream(data / "homepage" / "index.html") << "<!DOCTYPE html>\n";
  }
  // Removing the whole root also covers tests that deleted the page themselves.
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  std::filesystem::path data;
};

TEST_F(HomePageTest, TheShippedPageUnlessAnHttpsAddressWasSet) {
  // An empty configured address selects the shipped page under the data directory.
  const auto shipped = find_home_page("", data);
  EXPECT_EQ(shipped.address, platform::file_url(data / "homepage" / "index.html"));
  // These substrings prove the directory name's spaces and non-ASCII characters arrive escaped,
  // which the comparison with file_url alone cannot show, since both sides would share any
  // mistake.
  EXPECT_THAT(shipped.address, HasSubstr("pyonk%20home%20page%20test%20"));
  EXPECT_THAT(shipped.address,
              HasSubstr("%E3%83%94%E3%83%A7%E3%83%B3%E3%82%AF/share/pyonk/homepage/index.html"));
  // The default address must also pass the opener's own check, or the shipped page could never be
  // opened.
  EXPECT_TRUE(opener_arguments(shipped.address)) << shipped.address;

  // Only an https address with a host is taken as it stands; other schemes, a leading dash, an
  // empty host, trailing words or a newline, and a non-ASCII host are all refused.
  const struct {
    std::string_view configured;
    std::string_view address; // empty: refused
  } cases[] = {
      {"https://pyonk.example.jp/", "https://pyonk.example.jp/"},
      {"https://example.org/~maker/pyonk/index.html?lang=ja#top",
       "https://example.org/~maker/pyonk/index.html?lang=ja#top"},
      {"http://pyonk.example.jp/", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"-https://pyonk.example.jp/", ""},
      {"https:///etc/passwd", ""},
      {"https://", ""},
      {"https://pyonk.example.jp/ --new-window", ""},
      {"https://pyonk.example.jp/\n", ""},
      {"https://ピョンク.example.jp/", ""},
  };
  for (const auto& c : cases) {
    const auto page = find_home_page(c.configured, data);
    EXPECT_EQ(page.address, c.address) << c.configured;
    // The problem text is empty exactly when an address came out, so every refusal carries an
    // explanation.
    EXPECT_EQ(page.problem.empty(), !c.address.empty()) << c.configured;
  }
}

// With the page deleted the default yields no address and a problem that says "missing"; a
// relative data directory yields no address either.
TEST_F(HomePageTest, AMissingPageOrARelativeDataDirectoryIsAProblem) {
  std::filesystem::remove(data / "homepage" / "index.html");
  EXPECT_EQ(find_home_page("", data).address, "");
  EXPECT_THAT(find_home_page("", data).problem, HasSubstr("missing"));
  EXPECT_EQ(find_home_page("", "share/pyonk").address, "");
}

// An accepted address becomes exactly two arguments, the opener's name and the address unchanged,
// so nothing in it can split into further arguments or options.
TEST(WebOpenerTest, OnlyPlainFileAndHttpsAddressesBecomeOneArgument) {
  const struct {
    std::string_view address;
    bool accepted;
  } cases[] = {
      {"file:///usr/share/pyonk/homepage/index.html", true},
      {"file:///home/a%20b/%E3%82%B2/index.html", true},
      {"https://pyonk.example.jp/a?b=c&d=e#f", true},
      {"file://server/share/index.html", false},
      {"file:/usr/share/pyonk/homepage/index.html", false},
      {"/usr/share/pyonk/homepage/index.html", false},
      {"homepage/index.html", false},
      {"--help", false},
      {"-https://pyonk.example.jp/", false},
      {"http://pyonk.example.jp/", false},
      {"ftp://pyonk.example.jp/", false},
      {"mailto:maker@example.jp", false},
      {"file:///home/a b/index.html", false},
      {"file:///home/a%2/index.html", false},
      {"file:///tmp/x\"; rm -rf ~; \"", false},
      {"https://pyonk.example.jp/`id`", false},
      {"https://pyonk.example.jp/$(id)", true}, // no shell ever reads it
      {"", false},
  };
  // ASSERT stops at the first mismatch so that a wrongly refused address is never dereferenced
  // below.
  for (const auto& c : cases) {
    const auto arguments = opener_arguments(c.address);
    ASSERT_EQ(arguments.has_value(), c.accepted) << c.address;
    if (arguments) {
      EXPECT_EQ(*arguments, (std::vector<std::string>{"xdg-open", std::string(c.address)}));
    }
  }
}

// Runs real programs as the opener: true succeeds, false exits with status 1, and a name that does
// not exist cannot start at all.
TEST_F(HomePageTest, SaysOnStderrWhenTheOpenerIsMissingOrFailsOrTheAskIsWrong) {
  const auto page = find_home_page("", data);
  struct Case {
    std::string_view opener;
    std::string_view operation;
    std::string_view address;
    std::string_view said; // empty: nothing
    bool started;
  };
  // started says whether a child process should appear in running(); refusals of the operation or
  // the address never start one.
  const Case cases[] = {
      {"true", "open", page.address, "", true},
      {"true", "open", "https://pyonk.example.jp/", "", true},
      {"pyonk-test-no-such-opener", "open", page.address,
       "pyonk-test-no-such-opener is missing (it comes with xdg-utils)", false},
      {"false", "open", page.address, "false could not open the home page (exit status 1)", true},
      {"true", "print", page.address, "not to \"print\" them", false},
      {"true", "open", "--help", "not a plain file or https address: --help", false},
      {"true", "open", "homepage/index.html", "not a plain file or https address", false},
      {"true", "open", "", "it has no address", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + " " + std::string(c.operation) + " " + std::string(c.address));
    platform::WebOpener opener(page, std::string(c.opener));
    testing::internal::CaptureStderr();
    opener.open(0, c.operation, c.address, 1);
    // running() holds the children started and not yet reaped.
    EXPECT_EQ(opener.running().size(), c.started ? 1u : 0u);
    // Wait, without collecting it, for each opener to end, so that reap()
    // finds it ended without the test sleeping.
    for (const pid_t child : opener.running()) {
      siginfo_t info{};
      // WNOWAIT leaves the child waitable, so reap() still collects it and sees its exit status.
      ASSERT_EQ(waitid(P_PID, child, &info, WEXITED | WNOWAIT), 0);
    }
    // The message about a failing opener is written here, from the reaped status, so stderr
    // capture must still be on.
    opener.reap();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opener.running().empty());
    if (c.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_THAT(said, HasSubstr(c.said));
    }
    // Each case may say at most one line, so a single failure is reported once.
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST(WebOpenerTest, AnEmptyAddressIsExplainedByTheMissingPage) {
  // A page with no address but a problem: opening it must print that problem with the program's
  // prefix rather than a general complaint about an empty address.
  platform::WebOpener opener({{}, "the home page is missing: /nowhere/homepage/index.html"}, "true");
  testing::internal::CaptureStderr();
  opener.open(0, "open", "", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pyonk: cannot open the home page: the home page is missing: /nowhere/homepage/index.html\n");
  EXPECT_TRUE(opener.running().empty());
}

} // namespace
