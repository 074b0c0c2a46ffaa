/*
 * Builds the dialogs around a batch run and turns what the user does in them into values for the
 * caller. The run question records which button was pressed and closes itself through one method.
 * The two path dialogs share a base constructor that fills the list and keeps a vector of paths in
 * the same order as the rows. Their result methods use a row number as an index into that vector,
 * so the list must not be sorted or changed without it.
 */
#include "app/qt/batch_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace planovix::app::qt {

CExeAllDlg::CExeAllDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("確認"));
  run_ = new QPushButton(QStringLiteral("実行"), this);
  duplicate_ = new QPushButton(QStringLiteral("複製を作成後に実行する"), this);
  cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
  run_->setDefault(true);
  connect(run_, &QPushButton::clicked, this, [this] { Choose(Choice::Run); });
  connect(duplicate_, &QPushButton::clicked, this, [this] { Choose(Choice::DuplicateThenRun); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Choose(Choice::Cancel); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(run_);
  buttons->addWidget(duplicate_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("一括処理を実行しますか。"), this));
  layout->addLayout(buttons);
}

// choice_ is set before accept() or reject(), so code that runs as the dialog closes already reads
// the new choice.
void CExeAllDlg::Choose(Choice choice) {
  choice_ = choice;
  if (choice == Choice::Cancel) {
    reject();
  } else {
    accept();
  }
}

CPathListDlg::CPathListDlg(const QString& title, const QString& text, const QString& okText,
                           const std::vector<std::filesystem::path>& paths, bool checkable, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("paths"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::filesystem::path& path : paths) {
    // Paths are compared as written, not as files on disk: "a/b" and "a/./b" get a row each. The
    // first occurrence decides the place.
    if (std::find(rows_.begin(), rows_.end(), path) != rows_.end()) continue;
    // Path and item both go in at the front, which keeps rows_[i] the path of list row i. The
    // input A, B, A, C gives the rows C, B, A.
    rows_.insert(rows_.begin(), path);
    auto* item = new QListWidgetItem(QString::fromStdString(path.string()));
    if (checkable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // The check state makes the tick box appear; rows of a list that is not checkable get none.
      item->setCheckState(Qt::Unchecked);
    }
    list_->insertItem(0, item);
  }
  auto* ok = new QPushButton(okText, this);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(text, this));
  layout->addWidget(list_);
  layout->addLayout(buttons);
}

CUndoRuleDlg::CUndoRuleDlg(const std::vector<std::filesystem::path>& ruleFiles, QWidget* parent)
    : CPathListDlg(QStringLiteral("一括処理で複製されたファイル群を元に戻す"),
                   QStringLiteral("ルールファイルを選択しチェックしてください。"), QStringLiteral("実行"), ruleFiles,
                   false, parent) {}

std::filesystem::path CUndoRuleDlg::Selected() const {
  int row = list_->currentRow();
  // A row can be current without being selected, and currentRow() is -1 when there is none, so
  // both are tested.
  bool selected = row >= 0 && list_->item(row)->isSelected();
  return selected ? rows_[static_cast<size_t>(row)] : std::filesystem::path();
}

CDelFolderDlg::CDelFolderDlg(const std::vector<std::filesystem::path>& folders, QWidget* parent)
    : CPathListDlg(QStringLiteral("一括処理で複製されたファイル群の削除"),
                   QStringLiteral("削除するディレクトリを選択しチェックしてください。"), QStringLiteral("削除"),
                   folders, true, parent) {}

std::vector<std::filesystem::path> CDelFolderDlg::Ticked() const {
  std::vector<std::filesystem::path> ticked;
  // Goes from the top row down, so the result lists the path added last first.
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->checkState() == Qt::Checked) ticked.push_back(rows_[static_cast<size_t>(i)]);
  }
  return ticked;
}

}  // namespace planovix::app::qt
