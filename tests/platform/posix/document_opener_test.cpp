// SPDX-License-Identifier: MIT
// The opener of the home page: it starts once per request with the page's
// address as its one argument, and says on stderr, in one line, when the
// opener is missing or fails, the page is missing or the request is wrong.
#include "platform/posix/document_opener.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;

class DocumentOpenerTest : public testing::Test {
protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("pyonk-web-opener-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(data / "homepage");
    std::ofstream(data / "homepage" / "index.html") << "<!DOCTYPE html>\n";
  }
  void TearDown() override { std::filesystem::remove_all(data); }

  std::filesystem::path data;
};

TEST_F(DocumentOpenerTest, SaysOnStderrWhenTheOpenerIsMissingOrFailsOrTheAskIsWrong) {
  struct Case {
    std::string_view opener;
    std::string_view operation;
    std::string_view document;
    std::string_view said; // empty: nothing
    bool started;
  };
  const Case cases[] = {
      {"true", "open", "homepage/index.html", "", true},
      {"true", "open", "https://pyonk.example.jp/", "", true},
      {"pyonk-test-no-such-opener", "open", "homepage/index.html",
       "pyonk-test-no-such-opener is missing (it comes with xdg-utils)", false},
      {"false", "open", "homepage/index.html", "false could not open the home page (exit status 1)", true},
      {"true", "print", "homepage/index.html", "not to \"print\" them", false},
      {"true", "open", "https://pyonk.example.jp/ --new-window", "not a plain https address", false},
      {"true", "open", "/etc/passwd", "neither an https address nor a file of the game: /etc/passwd", false},
      {"true", "open", "homepage/missing.html", "there is no file", false},
      {"true", "open", "", "neither an https address nor a file of the game", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + " " + std::string(c.operation) + " " + std::string(c.document));
    platform::DocumentOpener opener(data, std::string(c.opener));
    testing::internal::CaptureStderr();
    opener.open(0, c.operation, c.document, 1);
    EXPECT_EQ(opener.running().size(), c.started ? 1u : 0u);
    // Wait, without collecting it, for each opener to end, so that reap()
    // finds it ended without the test sleeping.
    for (const pid_t child : opener.running()) {
      siginfo_t info{};
      ASSERT_EQ(waitid(P_PID, child, &info, WEXITED | WNOWAIT), 0);
    }
    opener.reap();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opener.running().empty());
    if (c.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_THAT(said, HasSubstr(c.said));
    }
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST_F(DocumentOpenerTest, TheOpenerGetsThePagesAddressAsItsOneArgument) {
  // A stand-in opener that writes its arguments, one per line, then ends.
  const auto recorder = data / "record-arguments";
  const auto record = data / "arguments";
  std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << record.string() << "'\n";
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  platform::DocumentOpener opener(data, recorder.string());
  opener.open(0, "open", "homepage/index.html", 1);
  ASSERT_EQ(opener.running().size(), 1u);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, opener.running().front(), &info, WEXITED | WNOWAIT), 0);
  opener.reap();

  std::ifstream written(record);
  const std::string arguments{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
  EXPECT_EQ(arguments, "file://" + (data / "homepage" / "index.html").string() + "\n");
}

} // namespace
