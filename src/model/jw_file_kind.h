#pragma once
#include <filesystem>

namespace planovix::model {

enum class JwFileKind { Drawing, Figure, Unknown };

// Tells a JWW drawing from a JWS figure by its signature; Unknown when neither (or unreadable).
JwFileKind DetectFileKind(const std::filesystem::path& path);

}  // namespace planovix::model
