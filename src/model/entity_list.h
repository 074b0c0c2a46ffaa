#pragma once
// A list owns its entities; removing one destroys it.
#include <memory>
#include <vector>

namespace planovix::model {

class CData;
class CDataList;

using EntityList = std::vector<std::unique_ptr<CData>>;
using BlockList = std::vector<std::unique_ptr<CDataList>>;

EntityList CloneList(const EntityList& list);
BlockList CloneList(const BlockList& list);

}  // namespace planovix::model
