#pragma once
// A progress host for the core's long runs: records every text and position, and cancels at
// a chosen pump (counting from 1; 0 never).
#include <memory>
#include <string>
#include <vector>

#include "util/progress.h"

namespace planovix::test {

struct ProgressRecord {
  std::vector<std::string> texts;
  std::vector<int> positions;
  int pumps = 0;
  int cancelAtPump = 0;
  bool closed = false;
};

class RecordingProgressHost final : public util::ProgressHost {
 public:
  ProgressRecord record;
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view, std::string_view text) override {
    record.texts.emplace_back(text);
    return std::make_unique<Window>(record);
  }

 private:
  class Window final : public util::ProgressWindow {
   public:
    explicit Window(ProgressRecord& r) : r_(r) {}
    void SetText(std::string_view text) override { r_.texts.emplace_back(text); }
    void SetPos(int percent) override { r_.positions.push_back(percent); }
    void Pump() override { ++r_.pumps; }
    bool Cancelled() const override { return r_.cancelAtPump > 0 && r_.pumps >= r_.cancelAtPump; }
    void Close() override { r_.closed = true; }

   private:
    ProgressRecord& r_;
  };
};

}  // namespace planovix::test
