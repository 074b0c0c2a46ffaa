#pragma once
// The rows of the string replacement dialog: the distinct strings of a drawing, the one met
// last on top. Two strings that differ only in the case of their Latin letters are one row
// (the first met); ticking it replaces only texts exactly equal to that row.
#include <string>
#include <string_view>
#include <vector>

namespace planovix::texttools {

// Whether two Shift-JIS strings are equal when the case of ASCII letters is ignored (the
// second byte of a two-byte character is never taken for a letter).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// `strings` in turn, each put on top unless a row equals it already.
std::vector<std::string> StringRows(const std::vector<std::string>& strings);

// The rows that hold `part` (all of them for an empty part), put on top in turn as
// StringRows does, so the kept rows come out in reverse order.
std::vector<std::string> ExtractRows(const std::vector<std::string>& rows, std::string_view part);

}  // namespace planovix::texttools
