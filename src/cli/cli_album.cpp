// planovix-cli album: the album pages of a photo folder made from a template drawing, with
// the album data of the folder's FIM files, as the window's album dialog makes them.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "album/album_data.h"
#include "album/album_pages.h"
#include "album/album_resources.h"
#include "cli/commands.h"
#include "cli/line_progress.h"
#include "platform/qt/qt_photo_codec.h"
#include "util/data_folder.h"

namespace planovix::cli {
namespace {

namespace fs = std::filesystem;

// The options it lists have to be kept in step with the argument loop in RunAlbum, which is where
// they are taken apart.
constexpr std::string_view kUsage =
    "usage: planovix-cli album FOLDER --template TEMPLATE.jww [--cover COVER.jww] [--no-names] "
    "[--no-dates]\n";
constexpr std::string_view kPhotoExtension = "jpg";

// Returns the usage exit code itself, so that the argument loop can report a mistake and leave in
// a single return statement.
int Usage(std::string_view why) {
  std::cerr << "planovix-cli album: " << why << '\n' << kUsage;
  return kExitUsage;
}

// A template named as a path that exists is taken as it is; a bare name is looked up in the
// template folder of the data folder (filled from the shipped files on first use).
fs::path FindTemplate(std::string_view name, std::string_view templateFolder) {
  // A name with a folder part, such as forms/a.jww, comes back even when nothing is there, so it
  // never picks up a file of the same name from the template folders. Only a bare a.jww goes on to
  // the search.
  const fs::path given{std::string(name)};
  std::error_code ec;
  if (fs::exists(given, ec) || given.has_parent_path()) return given;
  const fs::path data = util::DataFolder();
  // The shipped files are found from where the running program lies. When the link cannot be read
  // the path is empty, as the error code overload does not throw for that.
  const fs::path shipped = album::ShippedAlbumFolder(fs::read_symlink("/proc/self/exe", ec).parent_path());
  if (!data.empty() && !shipped.empty()) {
    // A file that could not be put in place is only reported. The search below still runs and can
    // find the template in the shipped folder.
    for (const std::string& failure : album::EnsureAlbumFiles(data, shipped)) {
      std::cerr << "planovix-cli album: " << failure << '\n';
    }
  }
  // The data folder comes first, so a template there wins over the shipped one of the same name.
  for (const fs::path& folder : {data, shipped}) {
    if (folder.empty()) continue;
    const fs::path candidate = folder / std::string(templateFolder) / given;
    if (fs::exists(candidate, ec)) return candidate;
  }
  return given;
}

}  // namespace

int RunAlbum(Arguments args) {
  fs::path folder;
  std::string_view templateName, coverName;
  album::AlbumOptions options{.fileNames = true, .dates = true};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--template" || a == "--cover") {
      // The value is taken whatever it looks like, and a repeated option keeps its last value.
      if (i + 1 == args.size()) return Usage(std::string(a) + " needs a file");
      (a == "--template" ? templateName : coverName) = args[++i];
    } else if (a == "--no-names") {
      options.fileNames = false;
    } else if (a == "--no-dates") {
      options.dates = false;
    } else if (a.starts_with("--")) {
      return Usage("unknown option " + std::string(a));
    } else if (folder.empty()) {
      folder = std::string(a);
    } else {
      return Usage("one FOLDER only");
    }
  }
  if (folder.empty() || templateName.empty()) return Usage("FOLDER and --template are needed");
  std::error_code ec;
  // With the error code a path that is missing or cannot be examined gives false here instead of
  // an exception.
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "planovix-cli album: " << folder.string() << " is no folder\n";
    return kExitFailed;
  }

  std::vector<std::string> errors, notPhotos;
  std::vector<album::PhotoEntry> photos = album::ListPhotos(folder, kPhotoExtension, &notPhotos);
  album::LoadAlbumData(folder, photos, &errors);
  platform::QtPhotoCodec codec;
  util::Folder photoFolder;
  photoFolder.Open(folder);
  for (album::PhotoEntry& photo : photos) {
    // A photo whose size cannot be read stays in the list with an empty size, so that whatever a
    // failed read left in the field is not used.
    if (!codec.ReadSize(util::FileRef(photoFolder, photo.fileName), photo.size, photo.note)) photo.size = {};
  }
  for (const std::string& error : errors) std::cerr << "planovix-cli album: " << error << '\n';
  for (const std::string& name : notPhotos) {
    std::cerr << "planovix-cli album: left alone (a link or no regular file) " << name << '\n';
  }

  // A cover that fails does not stop the pages. It is remembered here and only turns the exit code
  // at the end.
  bool ok = true;

  album::PlainAlbumDocument document;
  if (!coverName.empty()) {
    const fs::path cover = FindTemplate(coverName, album::kCoverTemplateFolder);
    if (album::BuildAlbumCover(document, cover, folder)) {
      std::cout << album::CoverFilePath(folder, cover).string() << '\n';
    } else {
      ok = false;
    }
  }
  LineProgress progress;
  const fs::path tmpl = FindTemplate(templateName, album::kPageTemplateFolder);
  const album::AlbumRun run = album::BuildAlbumPages(document, tmpl, folder, photos, options, progress);
  for (const fs::path& page : run.files) std::cout << page.string() << '\n';
  for (const std::string& photo : run.leftOut) {
    std::cerr << "planovix-cli album: left out " << photo << '\n';
  }
  for (const std::string& failure : run.failures) std::cerr << "planovix-cli album: " << failure << '\n';
  // Success needs the cover (when asked for) and a page run that started and had no failures.
  // Album data errors and photos left out are printed above but do not change the code.
  return ok && run.started && run.failures.empty() ? kExitOk : kExitFailed;
}

}  // namespace planovix::cli
