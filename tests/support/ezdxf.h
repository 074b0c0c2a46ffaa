#pragma once
// ezdxf (python3-ezdxf), the DXF reader and writer the DXF tests check our files with.
#include <filesystem>
#include <optional>
#include <string>

namespace planovix::test {

// Whether python3 can import ezdxf.
bool HaveEzdxf();

// Runs the Python `script` with `file` as its argument (sys.argv[1]): its standard output, or
// nothing when the script failed.
std::optional<std::string> RunEzdxf(const std::string& script, const std::filesystem::path& file);

}  // namespace planovix::test
