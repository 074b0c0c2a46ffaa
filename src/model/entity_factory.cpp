/*
 * Turns a class value into a new default-constructed object of the matching type, owned by the
 * caller through a base pointer.
 */
#include "model/entity_factory.h"

#include "model/entities.h"

namespace planovix::model {

std::unique_ptr<CData> CreateEntity(EntityClass cls) {
  // There is no default label, so a compiler can warn about an enumerator left without a case.
  switch (cls) {
    case EntityClass::Base: return std::make_unique<CData>();
    case EntityClass::Sen: return std::make_unique<CDataSen>();
    case EntityClass::Enko: return std::make_unique<CDataEnko>();
    case EntityClass::Ten: return std::make_unique<CDataTen>();
    case EntityClass::Moji: return std::make_unique<CDataMoji>();
    case EntityClass::Solid: return std::make_unique<CDataSolid>();
    case EntityClass::Sunpou: return std::make_unique<CDataSunpou>();
    case EntityClass::Block: return std::make_unique<CDataBlock>();
    case EntityClass::List: return std::make_unique<CDataList>();
  }
  // Reached only by a value outside the enumerators.
  return nullptr;
}

}  // namespace planovix::model
