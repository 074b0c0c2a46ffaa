/*
 * Appends numbers, strings and whole records to one byte vector, without padding or length
 * bookkeeping, so the order of the calls is the layout of the file. The small methods return the
 * builder and can be chained; Base and Header are made of them. These two take a file version and
 * write a row only if a file of that version has it.
 */
#pragma once
// Builds JWW byte streams by hand, independently of the program's writer, so that tests can
// make files of older versions and damaged files.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace planovix::test {

class StreamBuilder {
 public:
  // The vector is public, so a test can cut or change the finished bytes.
  std::vector<uint8_t> bytes;

  StreamBuilder& Raw(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& Byte(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // Put copies the bytes as they lie in memory, so the stream is little-endian on a little-endian
  // machine.
  StreamBuilder& Word(uint16_t v) { return Put(&v, 2); }
  StreamBuilder& Dword(uint32_t v) { return Put(&v, 4); }
  StreamBuilder& Double(double v) { return Put(&v, 8); }
  StreamBuilder& Dwords(int n, uint32_t v) {
    for (int i = 0; i < n; ++i) Dword(v);
    return *this;
  }
  StreamBuilder& Doubles(int n, double v) {
    for (int i = 0; i < n; ++i) Double(v);
    return *this;
  }
  // A short byte string (below 255 bytes).
  StreamBuilder& String(std::string_view s) {
    Byte(static_cast<uint8_t>(s.size()));
    return Raw(s);
  }
  StreamBuilder& NewClass(std::string_view name) {
    // MFC archives announce a class this way when it first occurs: the tag 0xFFFF, a schema
    // number, the length of the name and the name without a terminating zero.
    Word(0xFFFF).Word(600).Word(static_cast<uint16_t>(name.size()));
    return Raw(name);
  }
  // The base record; the pen width is present from version 351.
  StreamBuilder& Base(int version, uint8_t penStyle, uint16_t penColor, uint16_t penWidth,
                      uint16_t layer = 0, uint16_t group = 0) {
    // The record takes 15 bytes from version 351 on and 13 before, since the pen width falls out
    // of the middle and the later fields move up.
    Dword(0).Byte(penStyle).Word(penColor);
    if (version >= 351) Word(penWidth);
    return Word(layer).Word(group).Word(0);
  }

  // Every header row a file of `version` holds, with distinctive values.
  StreamBuilder& Header(int version, std::string_view memo = "memo") {
    Raw("JwwData.").Dword(static_cast<uint32_t>(version)).String(memo);
    Dword(3).Dword(5);  // paper A3, write group 5
    for (int g = 0; g < 16; ++g) {
      // Values that depend on the group reveal a reader that mixes up rows: group 5 has the write
      // layer 80 and the scale 55.
      Dword(2).Dword(g * 16).Double(50.0 + g).Dword(0);
      for (int l = 0; l < 16; ++l) Dword(l == 0 ? 3 : 1).Dword(0);
    }
    Dwords(14, 7).Dwords(5, 0).Dword(7);  // fillers, dimension settings, filler
    Dword(100);                            // maximum line width
    Double(1).Double(2).Double(1).Dword(0);
    Dword(0).Doubles(5, 10);
    // These are the names of 16 * 16 layers and of 16 groups.
    for (int i = 0; i < 256 + 16; ++i) String("L");
    Double(0).Double(0).Dword(0).Double(0).Double(0).Double(8).Dword(10);
    Doubles(4, 1).Double(11).Double(12);
    // From version 300 there are eight of these rows, each with a Dword at its end, followed by
    // two more settings rows; older files have four rows without it.
    if (version >= 300) {
      for (int i = 0; i < 8; ++i) Double(2).Double(3).Double(4).Dword(1);
      Doubles(3, 0).Dword(0).Doubles(3, 0).Dword(2);
    } else {
      for (int i = 0; i < 4; ++i) Double(2).Double(3).Double(4);
    }
    Doubles(11, 5);
    Dwords(20, 1);
    for (int i = 0; i < 10; ++i) Dword(0xFF).Dword(1).Double(0.5);
    Dwords(8 * 4 + 5 * 5 + 4 * 4, 0);
    Dword(1).Dword(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
    Dword(10);
    // Newer versions put their rows in here, ahead of the rows that follow in all versions. A
    // wrong version limit would therefore shift everything after this point.
    if (version >= 223) Dwords(5, 0).Doubles(5, 0);
    if (version >= 225) Doubles(4, 0).Dwords(2, 0);
    if (version >= 420) {
      Dwords(257 * 2, 1);
      for (int i = 0; i < 257; ++i) String("").Dword(0).Dword(18).Double(0.35);
      Dwords(33 * 4, 0);
      for (int i = 0; i < 33; ++i) String("").Dword(0).Doubles(10, 0);
    }
    for (int k = 0; k < 10; ++k) Doubles(3, 1).Dword(1);
    Doubles(3, 3).Dwords(2, 1).Doubles(2, 0).Dword(0).Doubles(6, 0);
    return *this;
  }

 private:
  StreamBuilder& Put(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
};

}  // namespace planovix::test
