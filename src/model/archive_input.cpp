/*
 * Runs a caller's read function over an archive held in a file or in memory and turns a failure
 * into a false result with a message. Both entry points hand Guarded a lambda that builds the
 * reader, and the file variant puts FileSource between the opened file and the reader.
 */
#include "model/archive_input.h"

#include <new>
#include <stdexcept>

#include "model/archive.h"
#include "util/input_file.h"

namespace planovix::model {
namespace {

class FileSource : public ArchiveSource {
 public:
  explicit FileSource(util::InputFile& file) : file_(file) {}
  size_t Read(uint8_t* out, size_t size) override {
    size_t n = file_.Read(out, size);
    // Zero bytes can mean the end or a failed read; the file's error text tells them apart, and
    // throwing sends the failure through Guarded like a damaged stream.
    if (n == 0 && !file_.error().empty()) throw FormatError(file_.error());
    return n;
  }

 private:
  util::InputFile& file_;
};

constexpr const char* kOutOfMemory = "there is not enough memory to read the file";

// Exceptions of other types pass through to the caller.
bool Guarded(const std::function<void()>& run, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  try {
    run();
    return true;
  } catch (const FormatError& e) {
    return fail(e.what());
  } catch (const std::bad_alloc&) {
    return fail(kOutOfMemory);
  } catch (const std::length_error&) {  // a size beyond what a container can hold
    return fail(kOutOfMemory);
  }
}

}  // namespace

bool ReadArchiveFile(const util::FileRef& file, int version, const ReadFunction& read,
                     std::string* error) {
  util::InputFile input;
  if (!input.Open(file, error)) return false;
  return Guarded(
      [&] {
        FileSource source(input);
        ArchiveReader ar(source, input.size(), version);
        read(ar);
      },
      error);
}

bool ReadArchiveBytes(std::span<const uint8_t> bytes, int version, const ReadFunction& read,
                      std::string* error) {
  return Guarded(
      [&] {
        ArchiveReader ar(bytes, version);
        read(ar);
      },
      error);
}

}  // namespace planovix::model
