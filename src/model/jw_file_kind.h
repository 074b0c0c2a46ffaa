#pragma once
#include <filesystem>

namespace planovix::model {

enum class JwFileKind { Drawing, Figure, Unknown };

// Tells a JWW drawing from a JWS figure by its signature. A file with neither signature (a
// damaged one) is taken for what its extension names, so that the reader of that kind says what
// is wrong with it; Unknown when the extension does not tell either.
JwFileKind DetectFileKind(const std::filesystem::path& path);

}  // namespace planovix::model
