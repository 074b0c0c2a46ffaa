#pragma once
#include <filesystem>

namespace planovix::model {

enum class JwFileKind { Drawing, Figure, Environment, Unknown };

// Tells a JWW drawing from a JWS figure by its signature. A file with neither signature (or
// none that can be read) whose name ends in ".jwf", in any case, is an environment file: those
// are plain text without a signature. Unknown otherwise.
JwFileKind DetectFileKind(const std::filesystem::path& path);

}  // namespace planovix::model
