#pragma once
// Helpers of the Qt-side tests: outside programs that open our files, and looking at pixels.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace planovix::test {

// The program's full path when it is installed, else empty.
QString FindProgram(const QString& name);

struct ProgramResult {
  bool ran = false;
  int exitCode = -1;
  QString output;  // standard output and error together
};
ProgramResult RunProgram(const QString& program, const QStringList& args,
                         const std::filesystem::path& workingDir = {});

// Pixels in `area` (clipped to the image) for which `match` holds.
template <typename Match>
int CountPixels(const QImage& image, QRect area, Match match) {
  area = area.intersected(image.rect());
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += match(image.pixelColor(x, y)) ? 1 : 0;
  return n;
}

inline bool IsDark(const QColor& c) { return c.alpha() > 128 && c.lightness() < 100; }
inline bool IsNotWhite(const QColor& c) { return c.alpha() > 32 && c.lightness() < 230; }
// Mostly red, green or blue.
inline bool IsRed(const QColor& c) { return c.red() > 160 && c.green() < 110 && c.blue() < 110; }
inline bool IsGreen(const QColor& c) { return c.green() > 110 && c.red() < 110 && c.blue() < 110; }
inline bool IsBlue(const QColor& c) { return c.blue() > 160 && c.red() < 110 && c.green() < 110; }

// The lengths of the runs of pixels along row `y` for which `match` holds, left to right.
template <typename Match>
std::vector<int> Runs(const QImage& image, int y, int x0, int x1, Match match) {
  std::vector<int> runs;
  int length = 0;
  for (int x = x0; x < x1; ++x) {
    if (match(image.pixelColor(x, y))) {
      ++length;
    } else if (length > 0) {
      runs.push_back(length);
      length = 0;
    }
  }
  if (length > 0) runs.push_back(length);
  return runs;
}

}  // namespace planovix::test
