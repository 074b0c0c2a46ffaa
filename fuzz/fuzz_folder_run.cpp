// Any bytes as the rule file of a real duplicate folder, restored as the window restores it.
// The page folder beside it holds a page file, a link to a file outside and a named pipe under
// page names, and the duplicate folder a link and a pipe under duplicate names. Every "@" of
// the input stands for the folder the test made, so that lines can name its files. However
// the lines read, the restore returns (no pipe is waited on), nothing outside the page folder
// changes, and the link and the pipe stay what they are.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "texttools/rule_file.h"

namespace fs = std::filesystem;
using planovix::texttools::RestoreFromRuleFile;

namespace {

constexpr const char* kKept = "keep me";

struct Folders {
  fs::path root, pages, duplicates, victim;
};

void Write(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The folders go when the fuzzer ends.
struct Removed {
  fs::path root;
  ~Removed() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

const Folders& Prepare() {
  static Removed removed;  // made first, so it goes after the folders' description
  static const Folders folders = [] {
    Folders f;
    std::string pattern = (fs::temp_directory_path() / "planovix-fuzz-folder-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    f.root = pattern;
    removed.root = f.root;
    f.pages = f.root / "pages";
    f.duplicates = f.pages / "PLNV20240315093000";
    f.victim = f.root / "outside" / "victim.jww";
    fs::create_directories(f.duplicates);
    fs::create_directories(f.victim.parent_path());
    Write(f.victim, kKept);
    Write(f.pages / "a.jww", "page");
    Write(f.duplicates / "(0)a.jww", "duplicate");
    fs::create_symlink(f.victim, f.pages / "link.jww");
    fs::create_symlink(f.victim, f.duplicates / "(1)link.jww");
    if (mkfifo((f.pages / "pipe.jww").c_str(), 0644) != 0 || mkfifo((f.duplicates / "(2)pipe.jww").c_str(), 0644) != 0) {
      std::abort();
    }
    return f;
  }();
  return folders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Folders& f = Prepare();
  std::string rules;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '@') {
      rules += f.root.string();
    } else {
      rules += static_cast<char>(data[i]);
    }
  }
  const fs::path ruleFile = f.duplicates / "UndoRule(x).txt";
  Write(ruleFile, rules);
  RestoreFromRuleFile(ruleFile);
  if (Read(f.victim) != kKept || !fs::is_symlink(f.pages / "link.jww") || !fs::is_symlink(f.duplicates / "(1)link.jww") ||
      !fs::is_fifo(f.pages / "pipe.jww") || !fs::is_fifo(f.duplicates / "(2)pipe.jww")) {
    std::abort();
  }
  return 0;
}
