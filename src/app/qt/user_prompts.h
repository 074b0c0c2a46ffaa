#pragma once
// Every question, box, file dialog, modal dialog and popup menu the window shows goes
// through this object, so that tests can answer them without a person at the screen.
#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/save_answer.h"
#include "util/progress.h"

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;
class QWidget;

namespace planovix::app::qt {

class UserPrompts {
 public:
  using SaveAnswer = app::SaveAnswer;

  virtual ~UserPrompts() = default;
  // The open dialog; empty when cancelled.
  virtual QString OpenFileName(QWidget* parent);
  // An open dialog for a file of a folder a tool works on, with its own title (empty: the
  // platform's) and filter; empty when cancelled.
  virtual QString ChooseFile(QWidget* parent, const QString& title, const QString& filter);
  // The save-as dialog starting at `suggested`; empty when cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& suggested);
  virtual bool AskOkCancel(QWidget* parent, const QString& question);
  // A question answered Yes or No; true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& question);
  // An open dialog with its own title and filter; empty when cancelled.
  virtual QString OpenFileWith(QWidget* parent, const QString& title, const QString& filter);
  // The platform colour dialog starting at `initial`; an invalid colour when cancelled.
  virtual QColor ChooseColor(QWidget* parent, const QColor& initial);
  // The platform's question before a modified drawing is closed or replaced by a new one.
  virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& title);
  // `question` about unsaved changes, answered はい, いいえ or キャンセル.
  virtual SaveAnswer AskYesNoCancel(QWidget* parent, const QString& question);
  virtual void Message(QWidget* parent, const QString& text);
  virtual void Error(QWidget* parent, const QString& text);
  // Runs a modal dialog; true for OK.
  virtual bool RunDialog(QDialog& dialog);
  // Shows a popup menu at `at` (global); the chosen action or nullptr.
  virtual QAction* ChooseFromMenu(QMenu& menu, const QPoint& at);
  // The open dialog for figure files (".jws"); empty when cancelled.
  virtual QString OpenFigureFileName(QWidget* parent);
  // The input box with `label`, its field holding `text`; the edited text, or none on Cancel.
  virtual std::optional<QString> AskText(QWidget* parent, const QString& label, const QString& text);
  // Opens the progress window of a long run (`CProgressDlg`), disabling `owner` meanwhile.
  virtual std::unique_ptr<util::ProgressWindow> OpenProgress(QWidget* owner, std::string_view caption,
                                                             std::string_view text);
  // The save dialog of an export with `filter` ("JpegFile(*.jpg)"), asking before an existing
  // file is replaced; empty when cancelled.
  virtual QString ExportFileName(QWidget* parent, const QString& filter, const QString& suggested);
  // The system's printer setup: the queue and its paper, nothing about pages, confirmed with
  // OK; false when cancelled.
  virtual bool PrinterSetup(QWidget* parent, QPrinter& printer);
  // The preview of a job that `paint` draws on the printer it is given; true when the user
  // printed it from there (the job then went to `printer` through `paint`, with no dialog).
  virtual bool PreviewPrint(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint);
};

// What a long run of the core needs to show its progress: windows opened through `prompts`
// over `owner`.
class PromptProgressHost final : public util::ProgressHost {
 public:
  PromptProgressHost(UserPrompts& prompts, QWidget* owner) : prompts_(prompts), owner_(owner) {}
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view caption, std::string_view text) override {
    return prompts_.OpenProgress(owner_, caption, text);
  }

 private:
  UserPrompts& prompts_;
  QWidget* owner_;
};

}  // namespace planovix::app::qt
