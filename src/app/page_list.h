#pragma once
// The page files of a folder: every JWW file in it, as the page-file list bar numbers them.
#include <filesystem>
#include <string>
#include <vector>

namespace planovix::app {

// The names (with extension, without folder) of the JWW files directly in `folder`, sorted by
// the Shift-JIS code order of the names, character by character, so upper-case letters come
// before lower-case and kanji follow their code, not their Unicode order. The extension is
// matched without regard to case: drawings that come from Windows often end in ".JWW" and are
// page files all the same. An unreadable folder gives none.
std::vector<std::string> ListPageFiles(const std::filesystem::path& folder);

// The text of a page's row: the name without its last four characters (the ".jww").
std::string PageRowName(const std::string& fileName);

}  // namespace planovix::app
