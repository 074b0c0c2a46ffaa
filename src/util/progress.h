#pragma once
// Long runs over many files (batch text runs, album pages, image conversion, page deletion)
// report to one progress window with a Cancel button. The run sets a text and a position after
// every file and pumps the interface, so the user's Cancel is seen between two files, never in
// the middle of one. The window makes a dialog, the command line writes lines, tests record.
#include <memory>
#include <string_view>

namespace planovix::util {

inline constexpr std::string_view kDefaultProgressCaption = "処理中";
inline constexpr std::string_view kDefaultProgressText = "Click Cancel to cancel the operation";

class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  // UTF-8.
  virtual void SetText(std::string_view text) = 0;
  // 0-100; values outside are clamped.
  virtual void SetPos(int percent) = 0;
  // Lets the interface handle what is pending; a Cancel pressed meanwhile is seen here.
  virtual void Pump() = 0;
  // True once the user pressed Cancel: the run stops before its next file.
  virtual bool Cancelled() const = 0;
  // Ends the window (also done on destruction).
  virtual void Close() = 0;
};

// Opens progress windows; each front (window, command line, tests) provides one.
class ProgressHost {
 public:
  virtual ~ProgressHost() = default;
  // An empty caption or text gives kDefaultProgressCaption / kDefaultProgressText.
  virtual std::unique_ptr<ProgressWindow> OpenProgress(std::string_view caption, std::string_view text) = 0;
};

// The position after `done` of `total` files: done·100/total in integer division, clamped to
// 0-100; 100 when there is nothing to do.
int ProgressPercent(long long done, long long total);

// A progress window that shows nothing and is never cancelled, for runs without a front.
class SilentProgress final : public ProgressWindow {
 public:
  void SetText(std::string_view) override {}
  void SetPos(int) override {}
  void Pump() override {}
  bool Cancelled() const override { return false; }
  void Close() override {}
};

}  // namespace planovix::util
