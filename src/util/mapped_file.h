#pragma once
// A file mapped read-only into memory: reading a large drawing this way spares copying its
// bytes and faulting in a buffer of the same size.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace planovix::util {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps a regular file; on failure `error` (when given) says why.
  bool Open(const std::filesystem::path& path, std::string* error = nullptr);
  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

}  // namespace planovix::util
