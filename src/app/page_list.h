#pragma once
// The page files of a folder: every JWW file in it, as the page-file list bar numbers them.
#include <filesystem>
#include <string>
#include <vector>

#include "texttools/page_batch.h"

namespace planovix::app {

// The names (with extension, without folder) of the JWW files directly in `folder`, sorted by
// the Shift-JIS code order of the names, character by character, so upper-case letters come
// before lower-case and kanji follow their code, not their Unicode order. The extension is
// matched without regard to case: drawings that come from Windows often end in ".JWW" and are
// page files all the same. Only regular files are pages: a name that is a symbolic link, a
// named pipe, a device or a folder is none (a pipe would block whoever reads it, and runs over
// the pages never go through links); such names go to `notRegular`, when given, with what
// each is. An unreadable folder gives none.
std::vector<std::string> ListPageFiles(const std::filesystem::path& folder,
                                       std::vector<texttools::PageFailure>* notRegular = nullptr);

// The text of a page's row: the name without its last four characters (the ".jww").
std::string PageRowName(const std::string& fileName);

}  // namespace planovix::app
