#pragma once
// Answers the window's questions as a test script says, and records them.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>
#include <optional>
#include <vector>

#include "app/qt/user_prompts.h"

namespace planovix::test {

struct PromptLog {
  QString openFile, saveFile;
  bool okCancelAnswer = true;
  bool yesNoAnswer = true;
  // The colour dialog's answer; an invalid colour cancels it.
  QColor colorAnswer;
  // The answer to every save question (before closing, New, opening and runs).
  app::qt::UserPrompts::SaveAnswer saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  // Chooses from a popup: the item whose text starts with this; none when empty.
  QString menuChoice;
  // Fills a dialog before it is accepted; without one the dialog is cancelled.
  std::function<void(QDialog&)> fillDialog;
  // Answers Cancel after filling the dialog.
  bool cancelAfterFill = false;
  QStringList questions, messages, errors, menus;
  // The figure file the figure open dialog answers.
  QString figureFile;
  // The input box's answer (none: Cancel), and every label and text it was shown with.
  std::optional<QString> textAnswer;
  QStringList textPrompts;
  // Progress windows: every caption and text shown, and the last position.
  QStringList progressTexts;
  int progressPos = -1;
  int progressWindowsOpen = 0;
  // Presses Cancel at the pump with this number (counting from 1 over the whole test); never at 0.
  int cancelAtPump = 0;
  int pumps = 0;
  // Printing: the export file name, the queue the printer setup chooses (kept when empty)
  // and whether it is confirmed, and whether a preview is printed.
  QString exportFile;
  QString printerName;
  bool printerSetupAnswer = true;
  bool printFromPreview = true;
  QStringList exportFilters;
  int previews = 0;
};

// A progress window that records what a run shows and cancels where the script says.
class RecordingProgress final : public util::ProgressWindow {
 public:
  RecordingProgress(PromptLog& log, std::string_view caption, std::string_view text) : log_(log) {
    ++log_.progressWindowsOpen;
    log_.progressTexts << "caption:" + Utf8(caption.empty() ? util::kDefaultProgressCaption : caption);
    SetText(text.empty() ? util::kDefaultProgressText : text);
  }
  ~RecordingProgress() override { Close(); }
  void SetText(std::string_view text) override { log_.progressTexts << Utf8(text); }
  void SetPos(int percent) override { log_.progressPos = std::clamp(percent, 0, 100); }
  void Pump() override {
    if (++log_.pumps == log_.cancelAtPump) cancelled_ = true;
  }
  bool Cancelled() const override { return cancelled_; }
  void Close() override {
    if (!closed_) --log_.progressWindowsOpen;
    closed_ = true;
  }

 private:
  static QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
  PromptLog& log_;
  bool cancelled_ = false, closed_ = false;
};

class ScriptedPrompts : public app::qt::UserPrompts {
 public:
  explicit ScriptedPrompts(PromptLog& log) : log_(log) {}
  QString OpenFileName(QWidget*) override { return log_.openFile; }
  QString ChooseFile(QWidget*, const QString& title, const QString&) override {
    log_.questions << "file:" + title;
    return log_.openFile;
  }
  QString SaveFileName(QWidget*, const QString&) override { return log_.saveFile; }
  bool AskOkCancel(QWidget*, const QString& q) override {
    log_.questions << q;
    return log_.okCancelAnswer;
  }
  bool AskYesNo(QWidget*, const QString& q) override {
    log_.questions << q;
    return log_.yesNoAnswer;
  }
  QString OpenFileWith(QWidget*, const QString& title, const QString&) override {
    log_.questions << title;
    return log_.openFile;
  }
  QColor ChooseColor(QWidget*, const QColor&) override { return log_.colorAnswer; }
  SaveAnswer AskSaveChanges(QWidget*, const QString& title) override {
    log_.questions << title;
    return log_.saveAnswer;
  }
  SaveAnswer AskYesNoCancel(QWidget*, const QString& question) override {
    log_.questions << question;
    return log_.saveAnswer;
  }
  QString OpenFigureFileName(QWidget*) override { return log_.figureFile; }
  std::optional<QString> AskText(QWidget*, const QString& label, const QString& text) override {
    log_.textPrompts << label + ":" + text;
    return log_.textAnswer;
  }
  void Message(QWidget*, const QString& text) override { log_.messages << text; }
  void Error(QWidget*, const QString& text) override { log_.errors << text; }
  bool RunDialog(QDialog& dialog) override {
    if (!log_.fillDialog) return false;
    log_.fillDialog(dialog);
    return !log_.cancelAfterFill;
  }
  QAction* ChooseFromMenu(QMenu& menu, const QPoint&) override {
    QStringList texts;
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      texts << action->text() + (action->isChecked() ? "*" : "") + (action->isEnabled() ? "" : "-");
      if (!chosen && !log_.menuChoice.isEmpty() && action->text().startsWith(log_.menuChoice)) chosen = action;
    }
    log_.menus << texts.join('|');
    return chosen;
  }
  std::unique_ptr<util::ProgressWindow> OpenProgress(QWidget*, std::string_view caption,
                                                     std::string_view text) override {
    return std::make_unique<RecordingProgress>(log_, caption, text);
  }
  QString ExportFileName(QWidget*, const QString& filter, const QString&) override {
    log_.exportFilters << filter;
    return log_.exportFile;
  }
  bool PrinterSetup(QWidget*, QPrinter& printer) override {
    // A queue that does not exist stands for a setup that leaves no printer.
    if (!log_.printerName.isEmpty()) {
      printer.setPrinterName(QPrinterInfo::availablePrinterNames().contains(log_.printerName) ? log_.printerName
                                                                                              : QString());
    }
    return log_.printerSetupAnswer;
  }
  // As the preview's print button: the job is drawn on the printer itself.
  bool PreviewPrint(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override {
    ++log_.previews;
    if (log_.printFromPreview) paint(&printer);
    return log_.printFromPreview;
  }

 private:
  PromptLog& log_;
};

}  // namespace planovix::test
