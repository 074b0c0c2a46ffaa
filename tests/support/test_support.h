#pragma once
// Helpers shared by the tests: where the real drawings are, temporary folders, running the
// command-line tool, and recording what the program tells the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "util/messages.h"

namespace planovix::test {

// The folder of real drawings beside the project (PLANOVIX_FIXTURES overrides it); empty
// when it is absent.
std::filesystem::path FixturesDir();

// Skips the calling test with a clear message when the real drawings are absent.
#define PLANOVIX_REQUIRE_FIXTURES()                                                     \
  do {                                                                                  \
    if (::planovix::test::FixturesDir().empty())                                        \
      GTEST_SKIP() << "the fixtures folder ../shared/fixtures is absent; set "          \
                      "PLANOVIX_FIXTURES to the folder of real drawings to run this test"; \
  } while (0)

// A fresh folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Records every message the program shows while it lives.
class MessageRecorder {
 public:
  MessageRecorder();
  std::vector<std::string> status, messages, errors;

 private:
  util::ScopedMessageSinks sinks_;
};

struct CommandResult {
  int exitCode = -1;
  std::string out, err;
};

// Runs planovix-cli with the given arguments (no shell involved).
CommandResult RunCli(const std::vector<std::string>& args);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// While it lives, no file can grow beyond `bytes` (a write past it fails as on a full disk),
// whoever runs the tests, root included.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(uint64_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  uint64_t oldSoft_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace planovix::test
