#include "album/folder_tools.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <future>
#include <system_error>
#include <thread>

namespace planovix::album {
namespace {

bool HasExtension(const std::filesystem::path& path, std::string_view extension) {
  std::string ext = path.extension().string();
  if (ext.size() != extension.size() + 1) return false;
  return std::equal(extension.begin(), extension.end(), ext.begin() + 1, [](char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// The regular files directly in `folder` with the extension, sorted; links are not followed.
std::vector<std::filesystem::path> RegularFilesWith(const std::filesystem::path& folder,
                                                    std::string_view extension) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (!std::filesystem::is_regular_file(it->symlink_status(statusError))) continue;
    if (HasExtension(it->path(), extension)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Counted(const std::string& head, int i, int n) {
  char counts[64];
  std::snprintf(counts, sizeof counts, " [ %d / %d ]", i, n);
  return head + counts;
}

}  // namespace

const std::array<ImageConversion, 6> kImageConversions = {{
    {"jpg", ImageFormat::Bmp, "bmp", "(->Bmp)"},
    {"jpg", ImageFormat::Png, "png", "(->Png)"},
    {"bmp", ImageFormat::Jpeg, "jpg", "(->Jpg)"},
    {"bmp", ImageFormat::Png, "png", "(->Png)"},
    {"png", ImageFormat::Bmp, "bmp", "(->Bmp)"},
    {"png", ImageFormat::Jpeg, "jpg", "(->Jpg)"},
}};

const ImageConversion* FindImageConversion(std::string_view source, ImageFormat target) {
  auto it = std::find_if(kImageConversions.begin(), kImageConversions.end(),
                         [&](const ImageConversion& c) {
                           return c.source == source && c.target == target;
                         });
  return it == kImageConversions.end() ? nullptr : &*it;
}

std::vector<ConversionItem> PlanImageConversion(const std::filesystem::path& folder,
                                                const ImageConversion& conversion) {
  std::vector<ConversionItem> items;
  for (std::filesystem::path& source : RegularFilesWith(folder, conversion.source)) {
    ConversionItem item;
    item.target = source;
    item.target.replace_extension(std::string(".") + std::string(conversion.targetExtension));
    std::error_code ec;
    item.targetExists = std::filesystem::exists(std::filesystem::symlink_status(item.target, ec));
    item.source = std::move(source);
    items.push_back(std::move(item));
  }
  return items;
}

FolderRun ConvertImageFiles(const std::vector<ConversionItem>& items,
                            const ImageConversion& conversion, bool replaceExisting,
                            PhotoCodec& codec, util::ProgressHost& progress) {
  struct Converted {
    bool ok = false;
    std::string failure;
  };
  FolderRun run;
  // Decoding and encoding a photograph keeps one core busy, so one file per core is in hand.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::deque<std::future<Converted>> running;
  auto collect = [&] {
    Converted converted = running.front().get();
    running.pop_front();
    if (converted.ok) {
      ++run.done;
    } else {
      run.failures.push_back(std::move(converted.failure));
    }
  };
  const int n = static_cast<int>(items.size());
  auto window = progress.OpenProgress(util::kDefaultProgressCaption, {});
  for (int i = 0; i < n; ++i) {
    const ConversionItem& item = items[static_cast<size_t>(i)];
    window->SetText(Counted("変換中 " + item.source.string() + std::string(conversion.targetWord),
                            i + 1, n));
    window->SetPos(util::ProgressPercent(i + 1, n));
    window->Pump();
    if (window->Cancelled()) {
      run.cancelled = true;
      break;
    }
    if (item.targetExists && !replaceExisting) {
      ++run.skipped;
      continue;
    }
    if (running.size() >= cores) collect();
    // Where no thread can be started the conversion runs when it is collected.
    running.push_back(std::async(std::launch::async | std::launch::deferred, [&codec, &item, &conversion] {
      Converted converted;
      std::string note;
      converted.ok = codec.ConvertImageFile(item.source, item.target, conversion.target, note);
      if (!converted.ok) converted.failure = item.source.string() + ": " + note;
      return converted;
    }));
  }
  while (!running.empty()) collect();
  window->Close();
  return run;
}

std::vector<std::filesystem::path> ListDeletablePageFiles(const std::filesystem::path& folder) {
  return RegularFilesWith(folder, "jww");
}

FolderRun DeletePageFiles(const std::filesystem::path& folder,
                          const std::vector<std::filesystem::path>& files,
                          util::ProgressHost& progress) {
  FolderRun run;
  const int n = static_cast<int>(files.size());
  auto window = progress.OpenProgress(util::kDefaultProgressCaption, Counted(folder.string(), 1, n));
  for (int d = 1; d <= n; ++d) {
    const std::filesystem::path& file = files[static_cast<size_t>(d - 1)];
    std::error_code ec;
    // Checked again right before: a file swapped for a link since the listing is left alone.
    // remove() unlinks the name itself and never follows a link.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
      run.failures.push_back(file.string() + ": no longer a plain file");
    } else if (std::filesystem::remove(file, ec) && !ec) {
      ++run.done;
    } else {
      run.failures.push_back(file.string() + ": " + (ec ? ec.message() : "not removed"));
    }
    window->SetText(Counted(folder.string(), d, n));
    window->SetPos(util::ProgressPercent(d, n));
    window->Pump();
    if (window->Cancelled()) {
      run.cancelled = d < n;
      break;
    }
  }
  window->Close();
  return run;
}

}  // namespace planovix::album
