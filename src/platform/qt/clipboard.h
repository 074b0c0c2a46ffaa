#pragma once
// The metafile export's clipboard: the enhanced metafile's bytes under the EMF MIME types
// that office programs read on Linux, and the same picture as an image for programs that
// take only images.
#include <QImage>
#include <cstdint>
#include <vector>

namespace planovix::platform {

// False when there is no clipboard to put it on.
bool PutPictureOnClipboard(const std::vector<uint8_t>& emf, const QImage& picture);

}  // namespace planovix::platform
