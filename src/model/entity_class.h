#pragma once
// The entity classes a drawing stream can name, with their archive class names.
#include <cstdint>
#include <optional>
#include <string_view>

namespace planovix::model {

enum class EntityClass : uint8_t { Base, Sen, Enko, Ten, Moji, Solid, Sunpou, Block, List };
inline constexpr int kEntityClassCount = 9;

std::string_view ClassName(EntityClass cls);
std::optional<EntityClass> ClassFromName(std::string_view name);

}  // namespace planovix::model
