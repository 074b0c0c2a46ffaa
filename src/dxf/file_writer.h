#pragma once
// A dxflib writer that fills a replace-when-complete file in large pieces, formatting numbers
// with std::to_chars: the library's own writer prints every real through a 16-digit printf
// and streams every line on its own, which took most of the time of a large export.
#include <dxflib/dl_writer_ascii.h>

#include <string>

#include "util/file_bytes.h"

namespace planovix::dxf {

class FileWriter final : public DL_WriterA {
 public:
  explicit FileWriter(util::AtomicFileWriter& file);

  void dxfReal(int gc, double value) const override;
  void dxfInt(int gc, int value) const override;
  void dxfHex(int gc, int value) const override;
  void dxfString(int gc, const char* value) const override;
  void dxfString(int gc, const std::string& value) const override;

  // Hands what is still held to the file.
  void Flush() const;

 private:
  void Code(int gc) const;
  void EndLine() const;

  util::AtomicFileWriter& file_;
  mutable std::string pending_;
};

}  // namespace planovix::dxf
