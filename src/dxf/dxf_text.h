#pragma once
// The strings of a DXF file turned into the Shift-JIS the drawing holds: the file's code page
// (UTF-8 from AutoCAD 2007 on, else `$DWGCODEPAGE`), the "\U+XXXX" escapes of any version, and
// MTEXT's formatting codes stripped to its plain text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace planovix::dxf {

class DxfText {
 public:
  // `acadVersion` is `$ACADVER` ("AC1015", ...), `codePage` is `$DWGCODEPAGE` ("ANSI_932", ...);
  // either may be empty.
  void SetEncoding(std::string_view acadVersion, std::string_view codePage);

  // A string of the file as Shift-JIS. Characters that Shift-JIS has no form for become "?"
  // and are counted in `unconverted`.
  std::string ToSjis(std::string_view raw);
  // An MTEXT's text: its formatting codes dropped, one string per paragraph.
  std::vector<std::string> MTextLines(std::string_view raw);

  size_t unconverted() const { return unconverted_; }

 private:
  enum class Encoding { Utf8, ShiftJis, SingleByte };
  // The string as UTF-16, the code page's bytes decoded and the escapes resolved.
  std::u16string Decode(std::string_view raw) const;
  std::string FromUtf16(const std::u16string& text);

  Encoding encoding_ = Encoding::SingleByte;
  std::string singleByteName_ = "CP1252";  // iconv's name of a single-byte code page
  size_t unconverted_ = 0;
};

}  // namespace planovix::dxf
