#pragma once
// The window speaks Japanese. The readers, writers and merges give their reasons in English
// (the command line prints them as they are, for scripts and logs); before a text reaches a box
// or the status line of the window, the reasons in it are put in Japanese here.
#include <string>
#include <string_view>

namespace planovix::app {

// `text` with every line that is a known English reason, or ends in one after a "name: "
// (the form of the run reports' lines), in Japanese. A system error text inside a reason is
// given in Japanese when known and left out when it is English the table does not know.
// The error boxes' "Error occurred: " is left out: the box's icon says it. Other text stays.
std::string InJapanese(std::string_view text);

}  // namespace planovix::app
