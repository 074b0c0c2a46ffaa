#pragma once
// What the package tests share: reading the installed thumbnailer entry as a file manager
// does, and looking at the preview it makes.
#include <QStringList>

#include <filesystem>
#include <map>
#include <string>

namespace planovix::test {

// The keys of the "[Thumbnailer Entry]" group of a thumbnailer file; empty when the file
// cannot be read or has no such group.
std::map<std::string, std::string> ReadThumbnailerEntry(const std::filesystem::path& file);

// The program and arguments of an Exec line with its field codes filled in: %i the input
// file, %o the output file, %s the size, %% a percent sign. Each word is one argument, as a
// file manager quotes what it puts in, so paths with spaces stay whole.
QStringList ExpandExec(const std::string& exec, const std::filesystem::path& in,
                       const std::filesystem::path& out, int size);

// Expects `png` to be a preview `size` pixels on its long side with a drawing on it: the
// paper's background colour at the corner and at least `size` pixels of other colours.
void ExpectPreview(const std::filesystem::path& png, int size);

// The MIME types a shared-mime-info package file declares.
std::vector<std::string> DeclaredMimeTypes(const std::filesystem::path& xml);

}  // namespace planovix::test
