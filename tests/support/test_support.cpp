/*
 * Gives tests their surroundings: input files, scratch folders, captured messages, a child process
 * and a limit on file size. The classes undo their effect in their destructors, so a test ends it
 * by leaving the scope. The message recorder and the size limit change how the running program
 * behaves while they live, not only the test's own objects.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace planovix::test {

std::filesystem::path FixturesDir() {
  const char* env = std::getenv("PLANOVIX_FIXTURES");
  std::filesystem::path dir = env ? env : PLANOVIX_FIXTURES_DIR;
  std::error_code ec;
  // A PLANOVIX_FIXTURES that names no folder gives an empty path; the built-in folder is not tried
  // instead.
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "planovix-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable string
  // and holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form does not throw on a failed removal, which would end the program in a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

// The sinks hold this object's address, so it must stay where it was built. The lists are declared
// before sinks_ and therefore outlive it.
MessageRecorder::MessageRecorder()
    : sinks_({
          .status = [this](std::string_view t) { status.emplace_back(t); },
          .message = [this](std::string_view t) { messages.emplace_back(t); },
          .error = [this](std::string_view t) { errors.emplace_back(t); },
      }) {}

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

CommandResult RunCli(const std::vector<std::string>& args) {
  TempDir dir;
  // Output goes to files, not pipes, so the child cannot block on a full pipe while the parent
  // waits for it.
  std::filesystem::path outPath = dir / "out", errPath = dir / "err";
  // Everything the child needs is made before fork: between fork and exec it only calls what
  // is safe in the copy of a process that may have other threads (no allocation).
  std::string cli = PLANOVIX_CLI;
  // execv takes pointers to non-const characters, so the arguments are copied; the copies must
  // live until the child has started the tool.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  argv.push_back(cli.data());
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit leaves without flushing stdio buffers copied from the parent, which would otherwise be
    // written twice. 126 means the redirection failed, 127 that the tool could not be started.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execv(cli.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  pid_t waited = -1;
  do {
    waited = pid < 0 ? -1 : waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  CommandResult result;
  // A child ended by a signal has no exit code and is reported as -1.
  result.exitCode = waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t bytes) {
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  oldSoft_ = limit.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays, so an ordinary user can raise the soft
  // one again in the destructor.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = oldSoft_;
  // The limit is lifted before the old handler returns; the other way round, a write in between
  // could still raise the signal under that handler.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace planovix::test
