#pragma once
#include <ctime>
#include <string>

namespace planovix::util {

// The current local time as "PLNV%Y%m%d%H%M%S": a document's stamp and the name of a
// batch run's duplicate folder.
std::string TimeStampName();
std::string TimeStampName(std::time_t when);

}  // namespace planovix::util
