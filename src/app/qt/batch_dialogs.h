#pragma once
// The dialogs of the batch runs: the question before a run (run, duplicate first and run, or
// cancel), the choice of a rule file to restore from, and the duplicate folders to delete
// when the window closes.
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <vector>

namespace planovix::app::qt {

// "確認": "一括処理を実行しますか。"
class CExeAllDlg : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { Run, DuplicateThenRun, Cancel };
  explicit CExeAllDlg(QWidget* parent = nullptr);
  QPushButton* runButton() const { return run_; }
  QPushButton* duplicateButton() const { return duplicate_; }
  // What the user chose; a dialog accepted without a button press counts as "実行".
  Choice choice() const { return choice_; }
  // Chooses as the button would, and closes the dialog.
  void Choose(Choice choice);

 private:
  QPushButton *run_, *duplicate_, *cancel_;
  Choice choice_ = Choice::Run;
};

// A list of paths, the one added last on top, each listed once.
class CPathListDlg : public QDialog {
  Q_OBJECT
 public:
  QListWidget* pathList() const { return list_; }

 protected:
  // `checkable`: rows with tick boxes; otherwise one row is selected.
  CPathListDlg(const QString& title, const QString& text, const QString& okText,
               const std::vector<std::filesystem::path>& paths, bool checkable, QWidget* parent);
  std::vector<std::filesystem::path> rows_;
  QListWidget* list_;
};

// "一括処理で複製されたファイル群を元に戻す": the rule file to restore from.
class CUndoRuleDlg : public CPathListDlg {
  Q_OBJECT
 public:
  explicit CUndoRuleDlg(const std::vector<std::filesystem::path>& ruleFiles, QWidget* parent = nullptr);
  // The selected rule file; empty when none is selected.
  std::filesystem::path Selected() const;
};

// "一括処理で複製されたファイル群の削除": the duplicate folders to delete.
class CDelFolderDlg : public CPathListDlg {
  Q_OBJECT
 public:
  explicit CDelFolderDlg(const std::vector<std::filesystem::path>& folders, QWidget* parent = nullptr);
  std::vector<std::filesystem::path> Ticked() const;
};

}  // namespace planovix::app::qt
