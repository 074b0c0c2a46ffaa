#pragma once
#include <filesystem>

namespace planovix::model {

enum class JwFileKind { Drawing, Figure, Environment, Unknown };

// Tells a JWW drawing from a JWS figure by its signature. A file with neither signature is taken
// for what its extension names: an environment file (".jwf", plain text without a signature), or
// a damaged drawing or figure, so that the reader of that kind says what is wrong with it;
// Unknown when the extension does not tell either.
JwFileKind DetectFileKind(const std::filesystem::path& path);

}  // namespace planovix::model
