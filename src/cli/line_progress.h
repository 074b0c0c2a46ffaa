#pragma once
// Progress of a long run on the command line: every text the window would show, one line each
// on stderr. Nothing cancels it.
#include <iostream>
#include <memory>
#include <string_view>

#include "util/progress.h"

namespace planovix::cli {

class LineProgress final : public util::ProgressHost {
 public:
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view, std::string_view text) override {
    std::cerr << text << '\n';
    return std::make_unique<Window>();
  }

 private:
  class Window final : public util::ProgressWindow {
   public:
    void SetText(std::string_view text) override { std::cerr << text << '\n'; }
    void SetPos(int) override {}
    void Pump() override {}
    bool Cancelled() const override { return false; }
    void Close() override {}
  };
};

}  // namespace planovix::cli
