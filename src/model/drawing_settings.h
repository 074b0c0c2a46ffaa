#pragma once
// Every drawing-wide value a JWW file holds, with the defaults of a new drawing. Values the
// program never interprets are carried so that a drawing saved again keeps them.
#include <array>
#include <cstdint>
#include <string>

namespace planovix::model {

inline constexpr int kGroupCount = 16;
inline constexpr int kLayerCount = 16;
inline constexpr int kPenCount = 375;       // 0-9 standard, 100-356 extended; lookups take modulo 375
inline constexpr int kExtPenFirst = 100;
inline constexpr int kExtPenCount = 257;
inline constexpr int kLineTypeCount = 63;
inline constexpr int kRandomLineCount = 20;
inline constexpr int kExtLineTypeFirst = 30;
inline constexpr int kExtLineTypeCount = 33;
inline constexpr int kViewPresetCount = 8;

// The state codes shared by groups and layers.
enum LayerStateCode : uint32_t { kHidden = 0, kDisplayOnly = 1, kEditable = 2, kWriteTarget = 3 };

struct ViewPreset {
  double magnification = 0, originX = 0, originY = 0;
  uint32_t group = 0;
  bool operator==(const ViewPreset&) const = default;
};

struct TextKindSetting {
  double width = 0, height = 0, spacing = 0;
  uint32_t color = 1;
  bool operator==(const TextKindSetting&) const = default;
};

struct DrawingSettings {
  DrawingSettings();

  std::string memo;
  uint32_t paperSize = 1;
  uint32_t writeGroup = 0;

  std::array<uint32_t, kGroupCount> groupState{};
  std::array<uint32_t, kGroupCount> groupWriteLayer{};
  std::array<double, kGroupCount> groupScale{};
  std::array<uint32_t, kGroupCount> groupProtect{};
  std::array<std::string, kGroupCount> groupName;
  std::array<std::array<uint32_t, kLayerCount>, kGroupCount> layerState{};
  std::array<std::array<uint32_t, kLayerCount>, kGroupCount> layerProtect{};
  std::array<std::array<std::string, kLayerCount>, kGroupCount> layerName;

  // The fifteen filler DWORDs of the file: fourteen before the dimension settings and one
  // after them (`headerFiller`). All fifteen are kept so that a saved drawing still holds
  // whatever the drawing program put there.
  std::array<uint32_t, 14> headerFillerBlock{};
  uint32_t headerFiller = 0;
  std::array<uint32_t, 5> dimensionSettings{};
  int32_t maxLineWidth = 1;  // negative in files drawn with real line widths

  double printOriginX = 0, printOriginY = 0, printScale = 1.0;
  uint32_t printRotation = 0;

  uint32_t tickMode = 0;
  double tickMinSpacing = 10.0, tickSpacingX = 10.0, tickSpacingY = 10.0;
  double tickOriginX = 0, tickOriginY = 0;

  // Sun shadow and sky studies, in file order: double, double, DWORD, double, double,
  // double (stored doubled in the file), DWORD.
  double shadow1 = 0, shadow2 = 0;
  uint32_t shadow3 = 0;
  double shadow4 = 0, sky1 = 0, sky2 = 0;
  uint32_t sky3 = 10;

  double viewMagnification = 1.0, viewOriginX = 0, viewOriginY = 0;
  double rangeMagnification = 1.0;
  double editBaseX = 0, editBaseY = 0;
  std::array<ViewPreset, kViewPresetCount> viewPresets{};

  // The block version-300 files added: three doubles, a DWORD, three doubles, a DWORD.
  std::array<double, 3> v300DoublesA{};
  uint32_t v300DwordA = 0;
  std::array<double, 3> v300DoublesB{};
  uint32_t v300DwordB = 2;

  std::array<double, 10> parallelSpacings{};
  double parallelSpacingExtra = 0;

  std::array<uint32_t, kPenCount> screenPenColor{};
  std::array<uint32_t, kPenCount> screenPenWidth{};
  std::array<uint32_t, kPenCount> printPenColor{};
  std::array<uint32_t, kPenCount> printPenWidth{};
  std::array<double, kPenCount> pointRadius{};
  std::array<std::string, kExtPenCount> extColorName;

  std::array<uint32_t, kLineTypeCount> lineTypePattern{};
  std::array<uint32_t, kLineTypeCount> lineTypeUnitDots{};
  std::array<uint32_t, kLineTypeCount> lineTypePitch{};
  std::array<uint32_t, kLineTypeCount> lineTypePrintPitch{};
  std::array<uint32_t, kRandomLineCount> randomLineWidth{};
  std::array<uint32_t, kRandomLineCount> randomLinePrintWidth{};

  std::array<std::string, kExtLineTypeCount> extLineTypeName;
  std::array<uint32_t, kExtLineTypeCount> extLineTypeSegments{};
  std::array<std::array<double, 10>, kExtLineTypeCount> extLineTypePitch{};

  // Draw and print options, in file order.
  uint32_t drawPointsOnScreen = 1;
  uint32_t drawPointsInPrint = 1;
  uint32_t bitmapFirst = 61;
  uint32_t reverseDraw = 0;
  uint32_t reverseSearch = 0;
  uint32_t colorPrint = 0;
  uint32_t layerOrderDraw = 0;
  uint32_t colorOrderDraw = 1;
  uint32_t continuousPrint = 0;
  uint32_t greyCommonLayers = 0;
  // Held without the offset the file adds to it (the file stores this value plus 10).
  uint32_t printOptionValue = 0;

  std::array<uint32_t, 5> v223Dwords{0, 100, 0, 0, 0};
  std::array<double, 5> v223Doubles{};
  std::array<double, 4> v225Doubles{};
  std::array<uint32_t, 2> v225Dwords{};

  std::array<TextKindSetting, 10> textKinds{};

  // Settings for new texts and text arrangement.
  double writeTextWidth = 3.0, writeTextHeight = 3.0, writeTextSpacing = 0.5;
  uint32_t writeTextColor = 4, writeTextKind = 2;
  double writeTextLinePitch = 5.0, writeTextLineCount = 0;
  uint32_t writeTextBaseOffsetFlag = 0;
  std::array<double, 3> writeTextOffsetX{};
  std::array<double, 3> writeTextOffsetY{};

  bool operator==(const DrawingSettings&) const = default;
};

// A COLORREF (0x00BBGGRR) from its components.
constexpr uint32_t MakeColorRef(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

}  // namespace planovix::model
