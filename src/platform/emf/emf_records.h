/*
 * Gives the metafile writer its 32-bit numbers: the type that opens a record, and the modes, pen
 * styles, object handles and raster codes that go in as parameters. The enum is unscoped with
 * uint32_t as its base, so its values pass without a cast to functions such as BeginRecord.
 */
#pragma once
// The enhanced-metafile record types, object styles and stock objects this writer uses, with
// the values the format gives them.
#include <cstdint>

namespace planovix::platform::emf {

enum RecordType : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_SETMITERLIMIT = 58,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_SELECTCLIPPATH = 67,
  EMR_STRETCHDIBITS = 81,
  // The 16-bit point records repeat types 3 to 7 in the same order, 83 higher: EMR_POLYGON 3
  // becomes 86.
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_EXTCREATEPEN = 95,
};

inline constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
inline constexpr uint32_t kEmfVersion = 0x00010000;

inline constexpr uint32_t MM_ANISOTROPIC = 8;
inline constexpr uint32_t BKMODE_TRANSPARENT = 1;
inline constexpr uint32_t ALTERNATE = 1;
inline constexpr uint32_t WINDING = 2;
inline constexpr uint32_t STRETCH_HALFTONE = 4;
inline constexpr uint32_t MWT_IDENTITY = 1;
inline constexpr uint32_t RGN_AND = 1;

// Pen style bits are joined with OR: PS_GEOMETRIC | PS_ENDCAP_FLAT is 0x10200. PS_SOLID and
// PS_ENDCAP_ROUND are zero, so no bit test can find them.
inline constexpr uint32_t PS_SOLID = 0x0;
inline constexpr uint32_t PS_USERSTYLE = 0x7;
inline constexpr uint32_t PS_ENDCAP_ROUND = 0x0;
inline constexpr uint32_t PS_ENDCAP_FLAT = 0x200;
inline constexpr uint32_t PS_JOIN_MITER = 0x2000;
inline constexpr uint32_t PS_GEOMETRIC = 0x10000;
inline constexpr uint32_t BS_SOLID = 0;

// The high bit keeps stock handles apart from the small indices of created objects; NULL_PEN is
// 0x80000008.
inline constexpr uint32_t kStockObject = 0x80000000;
inline constexpr uint32_t WHITE_BRUSH = kStockObject | 0;
inline constexpr uint32_t NULL_BRUSH = kStockObject | 5;
inline constexpr uint32_t BLACK_PEN = kStockObject | 7;
inline constexpr uint32_t NULL_PEN = kStockObject | 8;

inline constexpr uint32_t DIB_RGB_COLORS = 0;
inline constexpr uint32_t SRCCOPY = 0x00CC0020;

}  // namespace planovix::platform::emf
