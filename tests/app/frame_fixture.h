#pragma once
// A main window answered by a script, with copies of the real drawings in a folder of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <memory>
#include <string>

#include "app/qt/main_frame.h"
#include "model/entities.h"
#include "app/qt/planovix_view.h"
#include "app/qt/status_bar2.h"
#include "scripted_prompts.h"
#include "support/test_support.h"

namespace planovix::test {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = std::make_unique<app::qt::CMainFrame>();
    frame->SetPrompts(std::make_unique<ScriptedPrompts>(log));
    frame->resize(1000, 700);
    frame->NewDocument();
    frame->show();
  }
  void TearDown() override {
    frame->Document().SetModifiedFlag(false);
    frame.reset();
  }
  // Copies a real drawing into the test's folder, under `as` when given.
  QString Fixture(const std::string& name, const std::string& as = "") {
    std::filesystem::path to = dir / (as.empty() ? name : as);
    std::filesystem::copy_file(FixturesDir() / "jww" / name, to);
    return QString::fromStdString(to.string());
  }
  // The open command as the menu carries it out, the open dialog answering `path`.
  void OpenThroughMenu(const QString& path) {
    log.openFile = path;
    frame->Action(57601)->trigger();
  }
  QString Pane(int index) const { return frame->StatusBar2().PaneText(index); }

  TempDir dir;
  PromptLog log;
  std::unique_ptr<app::qt::CMainFrame> frame;
};

}  // namespace planovix::test
