/*
 * Moves the drawing settings between a stream and memory through one template, instantiated once
 * for reading and once for writing. The order of its statements is the file layout, so adding,
 * dropping or moving one shifts every value after it in both directions. Rows that only newer
 * streams hold are guarded by the version. A few values differ between file and memory, and for
 * those the two directions branch at compile time.
 */
#include "model/jww_header.h"

#include "model/drawing_settings.h"
#include "model/record_io.h"

namespace planovix::model {
namespace {

template <typename Io, typename Values>
void Doubles(Io io, Values& values) {
  for (auto& v : values) io.Double(v);
}

template <typename Io, typename Settings>
void LineTypeRow(Io io, Settings& s, int t) {
  io.Dword(s.lineTypePattern[t]);
  io.Dword(s.lineTypeUnitDots[t]);
  io.Dword(s.lineTypePitch[t]);
  io.Dword(s.lineTypePrintPitch[t]);
}

// One pass over the layout serves both directions (model/record_io.h): the reader fills the
// fields, the writer writes them from const settings. Only the few values the file stores in
// another form differ by direction.
template <typename Io, typename Settings, typename Flag>
void TransferHeader(Io io, Settings& s, Flag& realWidthMode) {
  const int v = io.version();
  io.String(s.memo);
  io.Dword(s.paperSize);
  io.Dword(s.writeGroup);
  // Each group's four values are followed at once by its own layer states, so groups and layers
  // cannot be read as two separate tables.
  for (int g = 0; g < kGroupCount; ++g) {
    io.Dword(s.groupState[g]);
    io.Dword(s.groupWriteLayer[g]);
    io.Double(s.groupScale[g]);
    io.Dword(s.groupProtect[g]);
    for (int l = 0; l < kLayerCount; ++l) {
      io.Dword(s.layerState[g][l]);
      io.Dword(s.layerProtect[g][l]);
    }
  }
  for (auto& filler : s.headerFillerBlock) io.Dword(filler);
  for (auto& d : s.dimensionSettings) io.Dword(d);
  io.Dword(s.headerFiller);

  if constexpr (Io::kReading) {
    io.Int(s.maxLineWidth);
    // Derived from the value just read, so the two agree after a read; a width of 0 or more turns
    // the mode off.
    realWidthMode = s.maxLineWidth < 0;
  } else {
    // A drawing switched to real widths without a negative value of its own gets -400; a
    // negative value read from the file is written back as it was.
    int32_t written = realWidthMode && s.maxLineWidth >= 0 ? -400 : s.maxLineWidth;
    io.Int(written);
  }

  io.Double(s.printOriginX);
  io.Double(s.printOriginY);
  io.Double(s.printScale);
  io.Dword(s.printRotation);
  io.Dword(s.tickMode);
  io.Double(s.tickMinSpacing);
  io.Double(s.tickSpacingX);
  io.Double(s.tickSpacingY);
  io.Double(s.tickOriginX);
  io.Double(s.tickOriginY);

  // All layer names come first, group by group, and only then the group names.
  for (auto& group : s.layerName) {
    for (auto& name : group) io.String(name);
  }
  for (auto& name : s.groupName) io.String(name);

  io.Double(s.shadow1);
  io.Double(s.shadow2);
  io.Dword(s.shadow3);
  io.Double(s.shadow4);
  io.Double(s.sky1);
  if constexpr (Io::kReading) {
    io.Double(s.sky2);
    // A stored 3.0 becomes 1.5 in memory and is written as 3.0 again.
    s.sky2 /= 2;  // stored doubled
  } else {
    double doubled = s.sky2 * 2;
    io.Double(doubled);
  }
  io.Dword(s.sky3);

  io.Double(s.viewMagnification);
  io.Double(s.viewOriginX);
  io.Double(s.viewOriginY);
  io.Double(s.rangeMagnification);
  io.Double(s.editBaseX);
  io.Double(s.editBaseY);

  // Streams before version 300 hold four presets of three doubles, without a group. What they lack
  // keeps the value the settings already had, so the caller must start from defaults.
  const int presets = v >= 300 ? kViewPresetCount : 4;
  for (int i = 0; i < presets; ++i) {
    auto& p = s.viewPresets[i];
    io.Double(p.magnification);
    io.Double(p.originX);
    io.Double(p.originY);
    if (v >= 300) io.Dword(p.group);
  }
  if (v >= 300) {
    Doubles(io, s.v300DoublesA);
    io.Dword(s.v300DwordA);
    Doubles(io, s.v300DoublesB);
    io.Dword(s.v300DwordB);
  }

  Doubles(io, s.parallelSpacings);
  io.Double(s.parallelSpacingExtra);

  for (int p = 0; p < 10; ++p) {
    io.Dword(s.screenPenColor[p]);
    io.Dword(s.screenPenWidth[p]);
  }
  for (int p = 0; p < 10; ++p) {
    io.Dword(s.printPenColor[p]);
    io.Dword(s.printPenWidth[p]);
    io.Double(s.pointRadius[p]);
  }
  for (int t = 2; t <= 9; ++t) LineTypeRow(io, s, t);
  // These types have five values instead of four: random widths for screen and print, and no unit
  // dots. Numbers 1 and 10 have no row in these three loops.
  for (int t = 11; t <= 15; ++t) {
    io.Dword(s.lineTypePattern[t]);
    io.Dword(s.randomLineWidth[t]);
    io.Dword(s.lineTypePitch[t]);
    io.Dword(s.randomLinePrintWidth[t]);
    io.Dword(s.lineTypePrintPitch[t]);
  }
  for (int t = 16; t <= 19; ++t) LineTypeRow(io, s, t);

  io.Dword(s.drawPointsOnScreen);
  io.Dword(s.drawPointsInPrint);
  io.Dword(s.bitmapFirst);
  io.Dword(s.reverseDraw);
  io.Dword(s.reverseSearch);
  io.Dword(s.colorPrint);
  io.Dword(s.layerOrderDraw);
  io.Dword(s.colorOrderDraw);
  io.Dword(s.continuousPrint);
  io.Dword(s.greyCommonLayers);
  // The file holds this option plus 10; keeping only the value modulo 10 stops it from
  // growing with every save.
  if constexpr (Io::kReading) {
    io.Dword(s.printOptionValue);
    // A stored 12 becomes 2 here and is written as 12 again; without the modulo it would go back
    // as 22.
    s.printOptionValue %= 10;
  } else {
    uint32_t written = s.printOptionValue + 10;
    io.Dword(written);
  }

  // The version blocks sit in the middle of the header, not at its end: a version 222 stream goes
  // straight on to the text kinds, and a version 224 stream holds only this first block.
  if (v >= 223) {
    for (auto& d : s.v223Dwords) io.Dword(d);
    Doubles(io, s.v223Doubles);
  }
  if (v >= 225) {
    Doubles(io, s.v225Doubles);
    for (auto& d : s.v225Dwords) io.Dword(d);
  }
  if (v >= 420) {
    // Extended pens share the arrays of pens 0 to 9, starting at kExtPenFirst, while their names
    // count from 0. All screen values precede the first name and print value.
    for (int i = 0; i < kExtPenCount; ++i) {
      io.Dword(s.screenPenColor[kExtPenFirst + i]);
      io.Dword(s.screenPenWidth[kExtPenFirst + i]);
    }
    for (int i = 0; i < kExtPenCount; ++i) {
      io.String(s.extColorName[i]);
      io.Dword(s.printPenColor[kExtPenFirst + i]);
      io.Dword(s.printPenWidth[kExtPenFirst + i]);
      io.Double(s.pointRadius[kExtPenFirst + i]);
    }
    for (int t = kExtLineTypeFirst; t < kExtLineTypeFirst + kExtLineTypeCount; ++t) {
      LineTypeRow(io, s, t);
    }
    // Names, segments and pitches count from 0, unlike the rows above, which are indexed by line
    // type number.
    for (int i = 0; i < kExtLineTypeCount; ++i) {
      io.String(s.extLineTypeName[i]);
      io.Dword(s.extLineTypeSegments[i]);
      Doubles(io, s.extLineTypePitch[i]);
    }
  }

  for (auto& kind : s.textKinds) {
    io.Double(kind.width);
    io.Double(kind.height);
    io.Double(kind.spacing);
    io.Dword(kind.color);
  }

  io.Double(s.writeTextWidth);
  io.Double(s.writeTextHeight);
  io.Double(s.writeTextSpacing);
  io.Dword(s.writeTextColor);
  io.Dword(s.writeTextKind);
  io.Double(s.writeTextLinePitch);
  io.Double(s.writeTextLineCount);
  io.Dword(s.writeTextBaseOffsetFlag);
  Doubles(io, s.writeTextOffsetX);
  Doubles(io, s.writeTextOffsetY);
}

}  // namespace

void ReadJwwHeader(ArchiveReader& ar, DrawingSettings& settings, bool& realWidthMode) {
  TransferHeader(RecordReader{ar}, settings, realWidthMode);
}

void WriteJwwHeader(ArchiveWriter& ar, const DrawingSettings& settings, bool realWidthMode) {
  // `Settings` deduces to a const type here, so the assignments of the reading branches would not
  // compile; `if constexpr` discards them.
  TransferHeader(RecordWriter{ar}, settings, realWidthMode);
}

}  // namespace planovix::model
