// planovix-cli thumbnail: a small picture of a drawing's paper as the window shows it when the
// drawing is opened (its background and colours), for the previews of file managers.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/read_drawing.h"
#include "cli/parse_number.h"
#include "cli/headless_canvas.h"
#include "model/jww_doc.h"
#include "platform/qt/thumbnail.h"
#include "util/file_bytes.h"

namespace planovix::cli {
namespace {

// The freedesktop "large" thumbnail, when no size is asked for.
constexpr int kDefaultThumbnailSize = 256;
// Beyond these a request is taken for a mistake: a thumbnail of 4096 pixels already holds
// 64 MiB of pixels while it is drawn.
constexpr int kMinThumbnailSize = 16;
constexpr int kMaxThumbnailSize = 4096;
// File managers make the thumbnails of whole folders and wait for each: a drawing that takes
// longer than this to draw is shown as far as it got, rather than holding up the folder. A
// deadline rather than a limit on entities: every drawing still gets its preview, and the
// one-million-entity drawing draws at 256 pixels in about a fifth of a second, far within it.
// Reading is bounded by the file's size already.
constexpr std::chrono::seconds kDrawingTime{3};

struct ThumbnailOptions {
  std::string in, out;
  int size = kDefaultThumbnailSize;
};

bool ParseOptions(Arguments args, ThumbnailOptions& o) {
  std::vector<std::string_view> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--size") {
      if (i + 1 >= args.size()) return false;
      if (!ParseNumber(args[++i], o.size) || o.size < kMinThumbnailSize || o.size > kMaxThumbnailSize) return false;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return false;
  o.in = files[0];
  o.out = files[1];
  return true;
}

}  // namespace

int RunThumbnail(Arguments args) {
  ThumbnailOptions o;
  if (!ParseOptions(args, o)) {
    std::cerr << "usage: planovix-cli thumbnail IN.jww OUT.png [--size N]   (N from "
              << kMinThumbnailSize << " to " << kMaxThumbnailSize << ", default "
              << kDefaultThumbnailSize << ")\n";
    return kExitUsage;
  }
  model::CJwwDoc doc;
  bool incomplete = false;
  if (!ReadDrawing(doc, o.in, incomplete)) return kExitFailed;
  std::string error;
  HeadlessCanvas headless;
  const platform::Thumbnail thumbnail =
      platform::DrawThumbnail(doc, headless.canvas(), o.size, std::filesystem::absolute(o.in).parent_path(),
                              std::chrono::steady_clock::now() + kDrawingTime);
  if (thumbnail.stoppedAtDeadline) {
    std::cerr << "planovix-cli: " << o.in << ": drawing stopped after " << kDrawingTime.count()
              << " s; the thumbnail shows the part drawn by then\n";
  }
  // Always PNG, whatever the output's name: file managers hand a temporary name of their own.
  const QByteArray png = platform::EncodePng(thumbnail.image);
  if (png.isEmpty()) error = "cannot encode the picture";
  if (png.isEmpty() ||
      !util::WriteFileBytesAtomically(
          o.out, {reinterpret_cast<const uint8_t*>(png.constData()), static_cast<size_t>(png.size())},
          &error)) {
    std::cerr << "planovix-cli: cannot write " << o.out << ": " << error << '\n';
    return kExitFailed;
  }
  return incomplete ? kExitFailed : kExitOk;
}

}  // namespace planovix::cli
