/*
 * Lets tests act as a file manager would: read the thumbnailer entry, turn its Exec line into an
 * argument list, and judge the resulting image. The parsers return what they find, so an
 * unreadable file gives an empty result for the caller to check, whereas the preview check and an
 * unknown field code report test failures directly.
 */
#include "package/installed_files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <fstream>
#include <sstream>

#include "qt/qt_test_support.h"

namespace planovix::test {

std::map<std::string, std::string> ReadThumbnailerEntry(const std::filesystem::path& file) {
  std::map<std::string, std::string> keys;
  std::ifstream in(file);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = line == "[Thumbnailer Entry]";
      continue;
    }
    // Splits at the first equals sign, so a value may contain more of them; a repeated key keeps
    // its last value.
    const size_t equals = line.find('=');
    if (inGroup && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

QStringList ExpandExec(const std::string& exec, const std::filesystem::path& in,
                       const std::filesystem::path& out, int size) {
  QStringList words;
  std::istringstream line(exec);
  std::string word;
  while (line >> word) {
    std::string expanded;
    for (size_t i = 0; i < word.size(); ++i) {
      // A percent sign ending a word has no code after it and is copied as it stands.
      if (word[i] != '%' || i + 1 == word.size()) {
        expanded += word[i];
        continue;
      }
      switch (word[++i]) {
        case 'i': expanded += in.string(); break;
        case 'o': expanded += out.string(); break;
        case 's': expanded += std::to_string(size); break;
        case '%': expanded += '%'; break;
        default: ADD_FAILURE() << "a field code a thumbnailer cannot fill: %" << word[i];
      }
    }
    words << QString::fromStdString(expanded);
  }
  return words;
}

void ExpectPreview(const std::filesystem::path& png, int size) {
  QImage image(QString::fromStdString(png.string()));
  // A fatal failure returns from this function only; the calling test carries on.
  ASSERT_FALSE(image.isNull()) << png;
  EXPECT_EQ(std::max(image.width(), image.height()), size);
  // For size 200 the short side must be at least 101 pixels, which rules out a thin strip.
  EXPECT_GT(std::min(image.width(), image.height()), size / 2);
  const QColor background = image.pixelColor(0, 0);
  EXPECT_GE(CountPixels(image, image.rect(), [&](const QColor& c) { return c != background; }), size);
}

std::vector<std::string> DeclaredMimeTypes(const std::filesystem::path& xml) {
  std::ifstream in(xml);
  const QString text = QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
  std::vector<std::string> types;
  // Matches only when type is the first attribute of the element.
  QRegularExpression type(QStringLiteral("<mime-type\\s+type=\"([^\"]+)\""));
  for (auto it = type.globalMatch(text); it.hasNext();) types.push_back(it.next().captured(1).toStdString());
  return types;
}

}  // namespace planovix::test
