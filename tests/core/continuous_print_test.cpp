// The runs over the page files of a folder, with a printer that records what it was given.
#include "app/continuous_print.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/entities.h"
#include "support/test_support.h"

namespace planovix::app {
namespace {

namespace fs = std::filesystem;

// Answers the output dialog from a preset value and notes each job as text. The job methods use
// both pointers without a check, so they must be set before a run.
struct RecordingPrinter : PrintRunHost {
  std::optional<OutputChoice> AskOutput(int colour, bool fileOutputs) override {
    asked.push_back(fileOutputs);
    colourOffered = colour;
    return answer;
  }
  bool PrinterAvailable() override { return available; }
  void PrintOpenDrawing() override {
    // A job reads as file name, output kind and horizontal origin, such as "A.jww:4:-8.000000". It
    // is built at once, because the same document object goes on to the next file.
    jobs.push_back(doc->GetPathName().filename().string() + ":" + std::to_string(int(settings->outputKind)) +
                   ":" + std::to_string(doc->drawingSettings.printOriginX));
    EXPECT_TRUE(settings->run && !settings->run->pageContinuous);
  }
  void PrintPageJob(int pageCount, const std::function<PageToPrint(int)>& openPage) override {
    EXPECT_TRUE(settings->run && settings->run->pageContinuous);
    std::string job;
    for (int p = 1; p <= pageCount; ++p) {
      // Opening a page loads its drawing into the shared document, so the name has to be taken
      // before the next page is opened. Stop ends the job early; an empty page still takes a place
      // in it.
      const PageToPrint page = openPage(p);
      if (page.content == PageContent::Stop) break;
      job += page.content == PageContent::Empty
                 ? "(empty)"
                 : doc->GetPathName().filename().string() + "#" + std::to_string(page.number);
      job += " ";
    }
    jobs.push_back(job);
  }
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view, std::string_view) override {
    return std::make_unique<util::SilentProgress>();
  }
  CPLANOVIXDoc* doc = nullptr;
  print::PrintSettings* settings = nullptr;
  std::optional<OutputChoice> answer = OutputChoice{print::OutputKind::Jpeg, 1};
  bool available = true;
  std::vector<bool> asked;
  int colourOffered = -1;
  std::vector<std::string> jobs;
};

class ContinuousPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.doc = &doc;
    host.settings = &settings;
    // Written out of order, while the runs go A.jww, a.jww, b.jww. Two names differ only in case,
    // so the folder must tell case apart or they would be one file.
    for (const char* name : {"b.jww", "A.jww", "a.jww"}) Write(name, 3);
    EXPECT_TRUE(doc.OnOpenDocument(dir / "a.jww"));
  }
  // A nonzero cutTo keeps just that many leading bytes, which makes a damaged drawing; 0 writes it
  // whole.
  void Write(const std::string& name, double originX, size_t cutTo = 0) {
    model::CJwwDoc drawing;
    drawing.entities.push_back(std::make_unique<model::CDataSen>());
    drawing.drawingSettings.printOriginX = originX;
    std::vector<uint8_t> bytes = drawing.WriteBytes();
    if (cutTo) bytes.resize(cutTo);
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  test::TempDir dir;
  test::MessageRecorder recorder;
  CPLANOVIXDoc doc;
  print::PrintSettings settings;
  RecordingPrinter host;
};

TEST_F(ContinuousPrintTest, FileRunPrintsEveryPageFileInListOrderThenReopensTheDrawing) {
  // The files hold an origin of 3, so -8 in a job shows that the saved origin replaced the file's
  // own, and 3 afterwards that the replacement did not outlast the run.
  settings.savedOrigin = model::Point2{-8, 0};
  RunFileContinuous(doc, settings, host);
  EXPECT_EQ(host.asked, std::vector<bool>{true});
  EXPECT_EQ(host.jobs, (std::vector<std::string>{"A.jww:4:-8.000000", "a.jww:4:-8.000000", "b.jww:4:-8.000000"}));
  EXPECT_EQ(settings.pageCounter, 1);
  // The value comes from the dialog's answer, whose second part is 1.
  EXPECT_EQ(settings.colourPrinting, 1);
  EXPECT_FALSE(settings.run);
  EXPECT_FALSE(doc.keepPageList);
  EXPECT_EQ(doc.GetPathName(), dir / "a.jww");
  EXPECT_EQ(doc.drawingSettings.printOriginX, 3) << "the drawing reopened is as on disk";
  EXPECT_EQ(doc.PageList(), (std::vector<std::string>{"A.jww", "a.jww", "b.jww"}));
  EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ContinuousPrintTest, PageRunIsOneJobWithAnEmptyPageForAVanishedFile) {
  // The empty page takes no page number: the pages after it are numbered on from it.
  const struct {
    const char* vanished;
    const char* job;
  } cases[] = {
      {"b.jww", "A.jww#1 a.jww#2 (empty) "},
      {"A.jww", "(empty) a.jww#1 b.jww#2 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vanished);
    // Puts back the file removed in the round before. The open drawing a.jww is never removed, as
    // each run has to end on it.
    for (const char* name : {"b.jww", "A.jww"}) Write(name, 3);
    fs::remove(dir / c.vanished);
    host.jobs.clear();
    host.answer = OutputChoice{print::OutputKind::Raster, 0};
    RunPageContinuous(doc, settings, host);
    EXPECT_EQ(host.jobs, std::vector<std::string>{c.job});
  }
  EXPECT_EQ(host.asked, (std::vector<bool>{false, false})) << "only vector or raster is offered";
  EXPECT_EQ(settings.outputKind, print::OutputKind::Raster);
  EXPECT_FALSE(settings.run);
  EXPECT_EQ(doc.GetPathName(), dir / "a.jww");
}

TEST_F(ContinuousPrintTest, FailuresAreToldAndEndTheRunWithoutChangingAnyFile) {
  const std::vector<uint8_t> before = test::ReadBytes(dir / "b.jww");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string lastMessage;  // empty: nothing is told
  };
  // The last case leaves A.jww cut to 40 bytes and nothing restores it, so a case added after it
  // would start with a broken first page file.
  const Case cases[] = {
      {"cancelled dialog", [&] { host.answer.reset(); }, ""},
      {"no printer", [&] { host.available = false; }, std::string(print::kNoPrinterMessage)},
      {"broken first page file", [&] { Write("A.jww", 0, 40); }, std::string(kRunOpenFailedMessage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new printer undoes what the previous case changed, such as the cleared answer. Its
    // pointers start as null and have to be set again.
    host = RecordingPrinter{};
    host.doc = &doc;
    host.settings = &settings;
    recorder.messages.clear();
    c.arrange();
    RunFileContinuous(doc, settings, host);
    EXPECT_TRUE(host.jobs.empty()) << "the run stops before any job";
    if (c.lastMessage.empty()) {
      EXPECT_TRUE(recorder.messages.empty());
    } else {
      ASSERT_FALSE(recorder.messages.empty());
      // Only the last message is compared, which leaves room for others told before it.
      EXPECT_EQ(recorder.messages.back(), c.lastMessage);
    }
    EXPECT_EQ(doc.GetPathName(), dir / "a.jww");
    EXPECT_EQ(test::ReadBytes(dir / "b.jww"), before);
  }
}

}  // namespace
}  // namespace planovix::app
