// The metafile export's clipboard holds the metafile's bytes and the same picture as an image.
#include "platform/qt/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/emf/emf_graphics.h"

namespace planovix::platform {
namespace {

// Puts a metafile's bytes and a separate image on the clipboard in one call, then reads both back
// through Qt's clipboard: the bytes must be identical under two MIME names.
TEST(Clipboard, HoldsTheMetafileAndItsPicture) {
  emf::EmfGraphics emf(100, 100, 600);
  emf.FillEllipse({50, 50}, 40, 20, {255, 255, 0, 0});
  const std::vector<uint8_t> bytes = emf.Bytes();
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(QColor(255, 0, 0));
  ASSERT_TRUE(PutPictureOnClipboard(bytes, picture));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  const QByteArray expected(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  EXPECT_EQ(data->data("image/x-emf"), expected);
  EXPECT_EQ(data->data("image/emf"), expected);
  // The cast gives a null image if the clipboard holds none. The plain red square is not drawn
  // from the ellipse, so its colour shows that the given picture arrived.
  const QImage back = qvariant_cast<QImage>(data->imageData());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.pixelColor(4, 4), QColor(255, 0, 0));
}

}  // namespace
}  // namespace planovix::platform
