#pragma once
#include <memory>

#include "model/entity_class.h"

namespace planovix::model {

class CData;

// A new entity of the given class with its defaults, as the archive reader creates them.
std::unique_ptr<CData> CreateEntity(EntityClass cls);

}  // namespace planovix::model
