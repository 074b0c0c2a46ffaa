// Word replacement over a drawing of 5 000 texts, as one page of a batch run: the document
// operation (matching, plus the text rectangles every visited text gets again), the string
// matching alone, and the page's whole road from file to file (read, replace, write), whose
// split shows where a batch run spends its time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "model/data_moji.h"
#include "model/jww_doc.h"
#include "texttools/page_batch.h"
#include "texttools/replace_word.h"
#include "texttools/text_conversions.h"
#include "util/sjis.h"

namespace planovix::bench {
namespace {

constexpr int kTexts = 5000;

// Texts as drawings hold them: Japanese and ASCII mixed, with half-width katakana.
std::unique_ptr<model::CJwwDoc> MakeTextDrawing() {
  auto doc = std::make_unique<model::CJwwDoc>();
  for (int i = 0; i < kTexts; ++i) {
    auto text = std::make_unique<model::CDataMoji>();
    text->startX = (i % 100) * 10.0;
    text->startY = (i / 100) * 5.0;
    std::string utf8 = "第" + std::to_string(i % 40) + "階 平面図 ﾃｷｽﾄ No." + std::to_string(i);
    text->text = util::Utf8ToSjis(utf8 + " 壁芯より");
    text->UpdateFromText();
    doc->entities.push_back(std::move(text));
  }
  return doc;
}

const std::string& Word(int which) {
  static const std::string words[2] = {util::Utf8ToSjis("平面図"),
                                       util::Utf8ToSjis("立面図")};
  return words[which];
}

// Each run swaps the word back and forth, so every run changes every text.
void BM_ReplaceWord5000Texts(benchmark::State& state) {
  std::unique_ptr<model::CJwwDoc> doc = MakeTextDrawing();
  int which = 0;
  for (auto _ : state) {
    int changed = texttools::ReplaceWord(*doc, Word(which), Word(1 - which));
    if (changed != kTexts) state.SkipWithError("not every text changed");
    which = 1 - which;
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_ReplaceWord5000Texts)->Unit(benchmark::kMillisecond);

void BM_ReplaceWordText5000Strings(benchmark::State& state) {
  std::unique_ptr<model::CJwwDoc> doc = MakeTextDrawing();
  std::vector<std::string> strings;
  texttools::CollectStrings(*doc, strings);
  for (auto _ : state) {
    for (const std::string& s : strings) {
      benchmark::DoNotOptimize(texttools::ReplaceWordText(s, Word(0), Word(1)));
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_ReplaceWordText5000Strings)->Unit(benchmark::kMillisecond);

// One page of a batch run: read the file, replace, write it back atomically. Arg 0 reads
// and writes only, arg 1 replaces too.
void BM_PageFileWordReplacement(benchmark::State& state) {
  const bool replace = state.range(0) != 0;
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("planovix_text_bench_" + std::to_string(::getpid()) + ".jww");
  if (!MakeTextDrawing()->WriteFile(path)) {
    state.SkipWithError("cannot write the drawing");
    return;
  }
  int which = 0;
  for (auto _ : state) {
    model::CJwwDoc doc;
    if (!doc.ReadFile(path)) state.SkipWithError("cannot read the drawing");
    if (replace) texttools::ReplaceWord(doc, Word(which), Word(1 - which));
    if (!doc.WriteFile(path)) state.SkipWithError("cannot write the drawing");
    which = 1 - which;
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PageFileWordReplacement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A batch word replacement over a folder of 200 page files of 5 000 texts each, the pass a
// batch run makes (read, replace, write back atomically, progress after every file). The
// counters split one pass: read_s is a pass that only reads, replace_s the time spent in the
// replacement itself, write_s what remains (the writing).
constexpr int kPages = 200;

class SilentHost : public util::ProgressHost {
 public:
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view, std::string_view) override {
    return std::make_unique<util::SilentProgress>();
  }
};

void BM_BatchWordRun200Pages(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("planovix_batch_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> pages;
  std::unique_ptr<model::CJwwDoc> drawing = MakeTextDrawing();
  for (int i = 0; i < kPages; ++i) {
    pages.push_back("page" + std::to_string(1000 + i) + ".jww");
    if (!drawing->WriteFile(folder / pages.back())) {
      state.SkipWithError("cannot write the page files");
      return;
    }
  }
  SilentHost host;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  double read = 0, replace = 0, total = 0;
  int which = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    texttools::RunPagePass(folder, pages, "", host, [](model::CJwwDoc&) { return false; });
    read += seconds(Clock::now() - start);
    Clock::duration replacing{};
    start = Clock::now();
    texttools::PassOutcome outcome = texttools::RunPagePass(folder, pages, "", host, [&](model::CJwwDoc& doc) {
      Clock::time_point t = Clock::now();
      bool changed = texttools::ReplaceWord(doc, Word(which), Word(1 - which)) == kTexts;
      replacing += Clock::now() - t;
      return changed;
    });
    total += seconds(Clock::now() - start);
    replace += seconds(replacing);
    if (outcome.written != kPages) state.SkipWithError("not every page was written");
    which = 1 - which;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["pass_s"] = total / n;
  state.counters["read_s"] = read / n;
  state.counters["replace_s"] = replace / n;
  state.counters["write_s"] = (total - read - replace) / n;
  std::filesystem::remove_all(folder);
}
// Each iteration is a read-only pass and a replacing pass; the reported time is both.
BENCHMARK(BM_BatchWordRun200Pages)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace planovix::bench
