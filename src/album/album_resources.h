#pragma once
// The album files in the data folder: the shipped templates and category list are installed
// read-only with the program and copied to the data folder the first time the album is used,
// where the user may change them and add templates of his own.
#include <filesystem>
#include <string>
#include <vector>

namespace planovix::album {

// Where the shipped album files are, seen from the folder of the program file: installed
// (<prefix>/bin → <prefix>/share/planovix/album) or in the build tree (resources/album). Empty
// when neither holds them.
std::filesystem::path ShippedAlbumFolder(const std::filesystem::path& programFolder);

// Copies what the data folder lacks of the shipped files: a template folder that does not
// exist yet is copied whole, "Bunrui.txt" when it is missing. Existing files are never
// replaced. The copies are the user's to change. Returns what could not be copied.
std::vector<std::string> EnsureAlbumFiles(const std::filesystem::path& dataFolder,
                                          const std::filesystem::path& shippedFolder);

// The "*.jww" names of a template folder, sorted.
std::vector<std::string> ListTemplates(const std::filesystem::path& folder);

}  // namespace planovix::album
