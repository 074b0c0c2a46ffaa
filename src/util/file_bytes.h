#pragma once
// Whole-file byte I/O. Saving never destroys the file it replaces: the bytes go to a
// temporary file in the same folder, which replaces the target only once it is complete.
// Files are given as a FileRef: a path the user named, or a name in a folder worked on as a
// whole (util/folder_file.h), which is never read or written through a link.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "util/folder_file.h"

namespace planovix::util {

inline constexpr uint64_t kNoSizeLimit = std::numeric_limits<uint64_t>::max();

// Reads a regular file whole; a named pipe, a device or a folder is refused before anything
// is read, and so is a file larger than `limit` bytes.
bool ReadFileBytes(const FileRef& file, std::vector<uint8_t>& bytes, std::string* error = nullptr,
                   uint64_t limit = kNoSizeLimit);

// Writes a file in pieces into a temporary file beside the target; Commit flushes it to the
// disk and renames it over the target. Without a successful Commit the target is untouched
// and the temporary file is removed (also when the file grows past the process's file size
// limit: that signal is ignored while writers are in use, so the write fails instead of
// ending the process). A path the user named that is a symbolic link stands for the file the
// link names, which is replaced; a name in a folder is never written through a link. The
// target that exists must be a regular file the user may write: anything else (a named pipe,
// a device, a folder, a link in a folder) is refused and left as it is. A replaced file keeps
// its permissions, except the set-user-ID and set-group-ID bits.
class AtomicFileWriter {
 public:
  // What to do when the target exists: replace it, or refuse (a file that must be new).
  enum class Existing { Replace, Refuse };

  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open(const FileRef& target, Existing existing = Existing::Replace);
  // A failed write is remembered and reported by Commit.
  void Write(std::span<const uint8_t> bytes);
  bool Commit();
  const std::string& error() const { return error_; }

  // The temporary file's name: short and of one length, so a target of the longest name a
  // folder allows still gets one.
  static constexpr std::string_view kTemporaryPrefix = ".planovix-";

 private:
  void Fail(const std::string& what);
  void Discard();

  Folder folder_;
  std::string name_;
  std::filesystem::path shown_;  // the target as the user named it, for messages
  Existing existing_ = Existing::Replace;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
};

bool WriteFileBytesAtomically(const FileRef& file, std::span<const uint8_t> bytes, std::string* error = nullptr,
                              AtomicFileWriter::Existing existing = AtomicFileWriter::Existing::Replace);

// Copies the regular file `from` to `to` through an AtomicFileWriter, a piece at a time.
bool CopyFileBytes(const FileRef& from, const FileRef& to, std::string* error = nullptr,
                   AtomicFileWriter::Existing existing = AtomicFileWriter::Existing::Replace);

}  // namespace planovix::util
