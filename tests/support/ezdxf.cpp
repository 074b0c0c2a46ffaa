/*
 * Runs Python through the shell, first to probe for ezdxf and then to collect what a script
 * prints.
 */
#include "support/ezdxf.h"

#include <cstdio>
#include <cstdlib>

namespace planovix::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

bool HaveEzdxf() {
  const std::string command = std::string(kPython) + " -c 'import ezdxf' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

std::optional<std::string> RunEzdxf(const std::string& script, const std::filesystem::path& file) {
  // Script and path are wrapped in single quotes for the shell, so neither may contain one.
  const std::string command = std::string(kPython) + " -c '" + script + "' '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Output already read is dropped when the script exits with an error.
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

}  // namespace planovix::test
