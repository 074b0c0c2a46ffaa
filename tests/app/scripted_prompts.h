#pragma once
// Answers the window's questions as a test script says, and records them.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <functional>
#include <vector>

#include "app/qt/user_prompts.h"

namespace planovix::test {

struct PromptLog {
  QString openFile, saveFile;
  bool okCancelAnswer = true;
  app::qt::UserPrompts::SaveAnswer saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  // Chooses from a popup: the item whose text starts with this; none when empty.
  QString menuChoice;
  // Fills a dialog before it is accepted; without one the dialog is cancelled.
  std::function<void(QDialog&)> fillDialog;
  QStringList questions, messages, errors, menus;
};

class ScriptedPrompts : public app::qt::UserPrompts {
 public:
  explicit ScriptedPrompts(PromptLog& log) : log_(log) {}
  QString OpenFileName(QWidget*) override { return log_.openFile; }
  QString SaveFileName(QWidget*, const QString&) override { return log_.saveFile; }
  bool AskOkCancel(QWidget*, const QString& q) override {
    log_.questions << q;
    return log_.okCancelAnswer;
  }
  SaveAnswer AskSaveChanges(QWidget*, const QString& title) override {
    log_.questions << title;
    return log_.saveAnswer;
  }
  void Message(QWidget*, const QString& text) override { log_.messages << text; }
  void Error(QWidget*, const QString& text) override { log_.errors << text; }
  bool RunDialog(QDialog& dialog) override {
    if (!log_.fillDialog) return false;
    log_.fillDialog(dialog);
    return true;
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

 private:
  PromptLog& log_;
};

}  // namespace planovix::test
