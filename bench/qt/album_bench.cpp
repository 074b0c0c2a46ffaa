// The album's costly steps on photographs of a phone's size (4000 × 3000): the thumbnails of
// 300 photographs on the thread pool as the album dialog loads them, 100 album pages from the
// shipped two-photo template, and 100 photographs converted from JPEG to PNG.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdlib.h>

#include "album/album_pages.h"
#include "album/folder_tools.h"
#include "platform/qt/qt_photo_codec.h"
#include "support/exif_jpeg.h"

namespace {

namespace fs = std::filesystem;
using namespace planovix;

constexpr int kPhotoWidth = 4000, kPhotoHeight = 3000;
// The thumbnail cameras and phones embed in their EXIF block, and its quality.
constexpr int kExifThumbnailWidth = 160, kExifThumbnailHeight = 120, kExifThumbnailQuality = 75;

// A fresh folder removed when the object goes.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/planovix-album-bench-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() {
    // With an error code remove_all reports failures instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

QByteArray Jpeg(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", quality);
  return bytes;
}

// A folder of `count` copies of one photograph-like JPEG (smooth colours with grain, so the
// encoder has the work of a real photograph), with the EXIF block and thumbnail a camera
// writes when `exifThumbnail`.
fs::path PhotoFolder(const TempFolder& dir, int count, bool exifThumbnail) {
  const fs::path first = dir / "photo0000.jpg";
  // The photograph is generated and encoded only once per folder; the other files are byte copies
  // of it.
  if (!fs::exists(first)) {
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    // The fixed seed gives the same pixels, and so the same encoding work, on every run.
    std::mt19937 random(7);
    for (int y = 0; y < kPhotoHeight; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kPhotoWidth; ++x) {
        const int grain = int(random() % 24);
        // Red rises with x and green with y, each plus a grain of 0 to 23, and the remainder keeps
        // them within a byte: at x = 3999 red is 254, and a grain of 10 wraps it to 8. Blue stays
        // between 128 and 151.
        line[x] = qRgb((x * 255 / kPhotoWidth + grain) % 256, (y * 255 / kPhotoHeight + grain) % 256,
                       (128 + grain) % 256);
      }
    }
    std::string photo = Jpeg(image, 90).toStdString();
    if (exifThumbnail) {
      // 160 × 120 has the 4:3 shape of the photograph, so ignoring the aspect ratio distorts
      // nothing.
      const QImage small = image.scaled(kExifThumbnailWidth, kExifThumbnailHeight,
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      photo = test::WithSegment(photo, test::ExifSegment(
                                           {1, Jpeg(small, kExifThumbnailQuality).toStdString()}));
    }
    // The temporary stream closes at the end of this statement, so the copies below read a
    // complete file.
    std::ofstream(first, std::ios::binary).write(photo.data(), std::streamsize(photo.size()));
  }
  // Starts at 1 because photo0000.jpg is the source: a count of 300 ends at photo0299.jpg and
  // leaves 300 files.
  for (int i = 1; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo%04d.jpg", i);
    if (!fs::exists(dir / name)) fs::copy_file(first, dir / name);
  }
  return dir.path();
}

// Satisfies the progress interface the album functions ask for while showing no window, so no user
// interface enters the timing.
class SilentHost final : public util::ProgressHost {
 public:
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view, std::string_view) override {
    return std::make_unique<util::SilentProgress>();
  }
};

// Arg 1: the photographs carry an EXIF thumbnail, as cameras' and phones' do; 0: they do not.
void BM_AlbumThumbnails300(benchmark::State& state) {
  // Creating the photographs and listing their paths happens before the loop and is not timed.
  TempFolder dir;
  const fs::path folder = PhotoFolder(dir, 300, state.range(0) != 0);
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder)) paths.push_back(entry.path());
  platform::QtPhotoCodec codec;
  for (auto _ : state) {
    // Blocks until every photograph is done, so an iteration's wall time covers the whole batch.
    // The tasks share one codec, while each has its own thumbnail, size and note; the results are
    // the success flags counted below.
    const QList<bool> done = QtConcurrent::blockingMapped<QList<bool>>(
        QThreadPool::globalInstance(), paths, [&codec](const fs::path& path) {
          album::Thumbnail thumbnail;
          album::PhotoSize size;
          std::string note;
          return codec.MakeThumbnail(path, 64, 0xFFFFFFFF, thumbnail, size, note);
        });
    if (done.count(true) != 300) state.SkipWithError("a thumbnail failed");
  }
  state.counters["threads"] = QThreadPool::globalInstance()->maxThreadCount();
}
BENCHMARK(BM_AlbumThumbnails300)->ArgName("exif_thumbnail")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AlbumPages100(benchmark::State& state) {
  TempFolder dir;
  // Two photographs go on a page, so 200 entries must give the 100 pages checked below. They are
  // only names, sizes and titles: no picture files are put in the folder.
  std::vector<album::PhotoEntry> photos(200);
  for (size_t i = 0; i < photos.size(); ++i) {
    photos[i].fileName = "photo" + std::to_string(i) + ".jpg";
    // Every third entry, from 0 on, is upright: 67 upright and 133 lying photographs.
    photos[i].size = i % 3 ? album::PhotoSize{4000, 3000} : album::PhotoSize{3000, 4000};
    photos[i].texts[4] = "title";
  }
  const fs::path tmpl = fs::path(PLANOVIX_ALBUM_FILES) / "TempFiles" / "album2p.jww";
  SilentHost progress;
  for (auto _ : state) {
    // A new document each round keeps the pages of one iteration from carrying over into the next.
    album::PlainAlbumDocument document;
    const album::AlbumRun run = album::BuildAlbumPages(document, tmpl, dir.path(), photos, {}, progress);
    if (run.written != 100) state.SkipWithError("pages missing");
  }
}
BENCHMARK(BM_AlbumPages100)->Unit(benchmark::kMillisecond);

void BM_ConvertJpegToPng100(benchmark::State& state) {
  TempFolder dir;
  const fs::path folder = PhotoFolder(dir, 100, true);
  // The result is dereferenced unchecked, so the benchmark relies on a jpg to PNG conversion being
  // known.
  const album::ImageConversion& conversion = *album::FindImageConversion("jpg", album::ImageFormat::Png);
  platform::QtPhotoCodec codec;
  SilentHost progress;
  for (auto _ : state) {
    // Planning, which works from the folder, is timed along with the conversion itself.
    const auto run = album::ConvertImageFiles(album::PlanImageConversion(folder, conversion), conversion,
                                              true, codec, progress);
    if (run.done != 100) state.SkipWithError("a conversion failed");
  }
  uintmax_t written = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The PNG files land beside their JPEG sources, so the extension picks out the ones to add up.
    if (entry.path().extension() == ".png") written += entry.file_size();
  }
  // Decimal megabytes per picture: 2,000,000,000 bytes written in all would show as 20.
  state.counters["png_MB_each"] = double(written) / 100 / 1e6;
}
// One iteration only, because the PNG files stay in the folder and a second round would start from
// a different state.
BENCHMARK(BM_ConvertJpegToPng100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The platform is chosen before QGuiApplication reads it, and the application outlives the
// benchmarks, which use Qt's images and thread pool.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
