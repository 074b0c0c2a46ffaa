/*
 * Converts a folder's pictures of one kind to another, and deletes a folder's page files, in two
 * steps: a plan is listed first, then carried out. Planning sorts the folder's entries into work
 * and entries left out with a reason; the run opens the folder again from the path in the plan and
 * copies those reasons into its report. Conversions may run on several threads, while the progress
 * window, the counts and the failure list are touched only by the calling thread.
 */
#include "album/folder_tools.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <system_error>
#include <thread>

#include "util/folder_file.h"

namespace planovix::album {
namespace {

// The extension is given without its dot, so "jpg" matches "a.JPG", whose extension() is the four
// characters ".JPG". A name that is nothing but ".jpg" has no extension for std::filesystem and
// does not match.
bool HasExtension(const std::filesystem::path& path, std::string_view extension) {
  std::string ext = path.extension().string();
  // Must come before std::equal, which reads as many characters from `ext` as `extension` has.
  if (ext.size() != extension.size() + 1) return false;
  return std::equal(extension.begin(), extension.end(), ext.begin() + 1, [](char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// The regular files directly in `folder` with the extension, sorted; links are not followed.
// Names with the extension that are anything else go to `others` as "name: what it is".
std::vector<std::string> RegularFilesWith(const util::Folder& folder, std::string_view extension,
                                          std::vector<std::string>& others) {
  std::vector<std::string> files;
  std::vector<std::string> rest;
  for (util::FolderEntry& entry : folder.Entries()) {
    if (!HasExtension(entry.name, extension)) continue;
    if (entry.kind == util::EntryKind::Regular) {
      files.push_back(std::move(entry.name));
    } else {
      rest.push_back(entry.name + ": " + std::string(util::EntryKindText(entry.kind)));
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(rest.begin(), rest.end());
  // Appended after sorting on its own, so whatever the caller already had in `others` keeps its
  // place.
  others.insert(others.end(), rest.begin(), rest.end());
  return files;
}

// Only the counts go through the fixed buffer, where two ints always fit; a long path in `head` is
// never cut.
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

// Both values are compared exactly, so "JPG" finds nothing. The pointer leads into the static
// table and is not the caller's to free.
const ImageConversion* FindImageConversion(std::string_view source, ImageFormat target) {
  auto it = std::find_if(kImageConversions.begin(), kImageConversions.end(),
                         [&](const ImageConversion& c) {
                           return c.source == source && c.target == target;
                         });
  return it == kImageConversions.end() ? nullptr : &*it;
}

ConversionPlan PlanImageConversion(const std::filesystem::path& folder, const ImageConversion& conversion) {
  ConversionPlan plan;
  plan.folder = folder;
  util::Folder open;
  // A folder that cannot be opened gives an empty plan, the same as one without matching files.
  if (!open.Open(folder)) return plan;
  std::vector<ConversionItem> items;
  for (std::string& source : RegularFilesWith(open, conversion.source, plan.leftOut)) {
    ConversionItem item;
    // Only the last extension is replaced: "a.b.jpg" becomes "a.b.bmp".
    item.target = std::filesystem::path(source).replace_extension("." + std::string(conversion.targetExtension)).string();
    const util::EntryKind target = open.KindOf(item.target);
    item.targetExists = target != util::EntryKind::Missing;
    if (item.targetExists && target != util::EntryKind::Regular) {
      plan.leftOut.push_back(source + ": " + item.target + " is " + std::string(util::EntryKindText(target)));
      continue;
    }
    // Moved only here, because the message for a left-out target above still needs the name.
    item.source = std::move(source);
    items.push_back(std::move(item));
  }
  // Two sources that would write one target would overwrite each other's picture, in either
  // order: neither is converted. The rest keep the listing's order.
  std::map<std::string, std::vector<size_t>> byTarget;
  // Indices are kept because `items` must stay whole until the messages below have read the source
  // names.
  for (size_t i = 0; i < items.size(); ++i) byTarget[items[i].target].push_back(i);
  std::vector<bool> shared(items.size(), false);
  for (const auto& [target, sources] : byTarget) {
    if (sources.size() < 2) continue;
    std::string names;
    for (size_t i : sources) {
      shared[i] = true;
      names += (names.empty() ? "" : " と ") + items[i].source;
    }
    plan.leftOut.push_back(names + " は同じ変換先 " + target + " になるため変換しません");
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (!shared[i]) plan.items.push_back(std::move(items[i]));
  }
  return plan;
}

FolderRun ConvertImageFiles(const ConversionPlan& plan, const ImageConversion& conversion, bool replaceExisting,
                            PhotoCodec& codec, util::ProgressHost& progress) {
  struct Converted {
    bool ok = false;
    std::string failure;
  };
  FolderRun run;
  run.leftAlone = plan.leftOut;
  util::Folder folder;
  std::string folderError;
  folder.Open(plan.folder, &folderError);
  // Decoding and encoding a photograph keeps one core busy, so one file per core is in hand.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // Declared after `folder`, which the tasks use: on an early exit the futures go first, and their
  // destructors wait for started tasks.
  std::deque<std::future<Converted>> running;
  auto collect = [&] {
    // Takes the oldest conversion and waits for it even when a later one is finished, so failures
    // are reported in plan order.
    Converted converted = running.front().get();
    running.pop_front();
    if (converted.ok) {
      ++run.done;
    } else {
      run.failures.push_back(std::move(converted.failure));
    }
  };
  const int n = static_cast<int>(plan.items.size());
  auto window = progress.OpenProgress(util::kDefaultProgressCaption, {});
  for (int i = 0; i < n; ++i) {
    const ConversionItem& item = plan.items[static_cast<size_t>(i)];
    window->SetText(Counted("変換中 " + folder.PathOf(item.source).string() + std::string(conversion.targetWord), i + 1, n));
    // Counts files as they are taken up, so the bar can be full while the last conversions still
    // run.
    window->SetPos(util::ProgressPercent(i + 1, n));
    window->Pump();
    // Asked before file i is started, so a cancel seen here always leaves at least that file
    // unconverted.
    if (window->Cancelled()) {
      run.cancelled = true;
      break;
    }
    if (item.targetExists && !replaceExisting) {
      ++run.skipped;
      continue;
    }
    if (!folder.IsOpen()) {
      run.failures.push_back(item.source + ": " + folderError);
      continue;
    }
    // With four cores, the fifth file waits here until the first is finished.
    if (running.size() >= cores) collect();
    // Where no thread can be started the conversion runs when it is collected.
    running.push_back(std::async(std::launch::async | std::launch::deferred, [&codec, &item, &conversion, &folder] {
      Converted converted;
      std::string note;
      converted.ok = codec.ConvertImageFile(util::FileRef(folder, item.source), util::FileRef(folder, item.target),
                                            conversion.target, note);
      if (!converted.ok) converted.failure = folder.PathOf(item.source).string() + ": " + note;
      return converted;
    }));
  }
  while (!running.empty()) collect();
  // Reached only after the conversions already started have been collected, after a cancel too.
  window->Close();
  return run;
}

DeletionPlan ListDeletablePageFiles(const std::filesystem::path& folder) {
  DeletionPlan plan;
  plan.folder = folder;
  util::Folder open;
  if (open.Open(folder)) plan.files = RegularFilesWith(open, "jww", plan.leftOut);
  return plan;
}

FolderRun DeletePageFiles(const DeletionPlan& plan, util::ProgressHost& progress) {
  FolderRun run;
  run.leftAlone = plan.leftOut;
  util::Folder folder;
  std::string folderError;
  folder.Open(plan.folder, &folderError);
  const int n = static_cast<int>(plan.files.size());
  auto window = progress.OpenProgress(util::kDefaultProgressCaption, Counted(plan.folder.string(), 1, n));
  for (int d = 1; d <= n; ++d) {
    const std::string& file = plan.files[static_cast<size_t>(d - 1)];
    // Checked again right before: a file swapped for a link since the listing is left alone.
    std::string error = folderError;
    // When the folder is not open, RemoveFile is not called and `error` keeps the reason the
    // opening failed, so every file is reported with it.
    if (folder.IsOpen() && folder.RemoveFile(file, &error)) {
      ++run.done;
    } else {
      run.failures.push_back(error);
    }
    window->SetText(Counted(plan.folder.string(), d, n));
    window->SetPos(util::ProgressPercent(d, n));
    window->Pump();
    if (window->Cancelled()) {
      // A cancel seen after the last file has stopped nothing: with three files it counts at d = 2
      // but not at d = 3.
      run.cancelled = d < n;
      break;
    }
  }
  window->Close();
  return run;
}

}  // namespace planovix::album
