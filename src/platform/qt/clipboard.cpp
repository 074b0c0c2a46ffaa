/*
 * Offers one picture in several forms within a single QMimeData, so that the pasting program can
 * take the one it reads.
 */
#include "platform/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace planovix::platform {

bool PutPictureOnClipboard(const std::vector<uint8_t>& emf, const QImage& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  const QByteArray bytes(reinterpret_cast<const char*>(emf.data()), static_cast<qsizetype>(emf.size()));
  data->setData(QStringLiteral("image/x-emf"), bytes);
  data->setData(QStringLiteral("image/emf"), bytes);
  if (!picture.isNull()) data->setImageData(picture);
  // The clipboard takes ownership of data here, so it must not be deleted afterwards.
  clipboard->setMimeData(data);
  return true;
}

}  // namespace planovix::platform
