/*
 * Builds the dialogs in which the user chooses what a text conversion works on, and hands the
 * choices back once the dialog has closed. Strings stay in Shift-JIS vectors; only the rows shown
 * are turned into QString. A tick is traced back to its string by row number alone, so a list and
 * the vector behind it must be filled together and in the same order. The result methods read the
 * widgets or the members the dialog's signals keep up to date, so they answer for the moment they
 * are called.
 */
#include "app/qt/text_dialogs.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "texttools/exception_rows.h"
#include "texttools/string_rows.h"
#include "util/sjis.h"

namespace planovix::app::qt {
namespace {

// Both directions pass through UTF-8, the encoding that QString's std::string conversions use.
QString FromSjis(const std::string& sjis) { return QString::fromStdString(util::SjisToUtf8(sjis)); }
std::string ToSjis(const QString& text) { return util::Utf8ToSjis(text.toStdString()); }

// A row with a tick box, not ticked.
void AddCheckRow(QListWidget* list, const QString& text) {
  // Giving the list to the constructor appends the item and makes the list its owner, so a later
  // `clear()` deletes it.
  auto* item = new QListWidgetItem(text, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  // The tick box is drawn only once an item has a check state, so this is needed even for an
  // unticked row.
  item->setCheckState(Qt::Unchecked);
}

void SetAllTicks(QListWidget* list, Qt::CheckState state) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(state);
}

// The entries of `source` whose rows in `list` are ticked.
std::vector<std::string> Ticked(const QListWidget* list, const std::vector<std::string>& source) {
  // Row i stands for `source[i]`, so the original Shift-JIS bytes come back without being
  // converted from the row's text. With a source of A, B, C and rows 0 and 2 ticked, the result is
  // A, C. The loop stops at the shorter of the two.
  std::vector<std::string> ticked;
  for (int i = 0; i < list->count() && i < static_cast<int>(source.size()); ++i) {
    if (list->item(i)->checkState() == Qt::Checked) ticked.push_back(source[static_cast<size_t>(i)]);
  }
  return ticked;
}

// The button box belongs to `dialog` and closes it through accept or reject, which is what
// `RunDialog` later reports. Without `okText` the OK button keeps the text Qt gives it.
QDialogButtonBox* OkCancel(QDialog* dialog, const QString& okText = QString()) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  if (!okText.isEmpty()) buttons->button(QDialogButtonBox::Ok)->setText(okText);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// A list with its caption above it.
QVBoxLayout* Captioned(const QString& caption, QWidget* widget) {
  // Neither the layout nor the label has a parent yet. The caller has to add the result to a
  // dialog's layout, which then takes both over.
  auto* box = new QVBoxLayout;
  box->addWidget(new QLabel(caption));
  box->addWidget(widget);
  return box;
}

}  // namespace

CSelectStringDlg::CSelectStringDlg(std::vector<std::string> fileLines, QWidget* parent)
    : QDialog(parent), fileLines_(std::move(fileLines)) {
  setWindowTitle(QStringLiteral("変換文字種の選択"));
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("kind"));
  // Combo entries are added in index order, so an entry's position is the index that `Kind()`
  // turns back into a kind.
  for (int i = 0; i < texttools::kCharKindCount; ++i) {
    texttools::CharKind kind;
    texttools::CharKindFromIndex(i, kind);
    kind_->addItem(FromSjis(texttools::CharKindDisplayText(kind)));
  }
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("exceptions"));
  selectAll_ = new QPushButton(QStringLiteral("すべて選択"), this);
  clearAll_ = new QPushButton(QStringLiteral("すべて解除"), this);
  connect(selectAll_, &QPushButton::clicked, this, [this] { SetAllTicks(list_, Qt::Checked); });
  connect(clearAll_, &QPushButton::clicked, this, [this] { SetAllTicks(list_, Qt::Unchecked); });
  // Connected only after the combo is filled and `list_` exists. Adding the first entry moves the
  // current index from -1 to 0, and `FillRows` would then run on a pointer not yet set. The call
  // at the end of the constructor fills the list for that first entry instead.
  connect(kind_, &QComboBox::currentIndexChanged, this, &CSelectStringDlg::FillRows);

  auto* ticks = new QHBoxLayout;
  ticks->addWidget(selectAll_);
  ticks->addWidget(clearAll_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(Captioned(QStringLiteral("変換方法"), kind_));
  layout->addLayout(Captioned(QStringLiteral("例外文字"), list_));
  layout->addLayout(ticks);
  layout->addWidget(OkCancel(this));
  FillRows();
}

// Replaces `rows_` and the list rows together, which keeps the row numbers matching for `Ticked`.
// Every row starts unticked, so changing the kind drops the ticks made before.
void CSelectStringDlg::FillRows() {
  rows_ = texttools::ExceptionRows(Kind(), fileLines_);
  list_->clear();
  for (const std::string& row : rows_) AddCheckRow(list_, FromSjis(row));
}

texttools::CharKind CSelectStringDlg::Kind() const {
  // The starting value is what the caller gets should the lookup leave `kind` untouched.
  texttools::CharKind kind = texttools::CharKind::FullDigitsToHalf;
  texttools::CharKindFromIndex(kind_->currentIndex(), kind);
  return kind;
}

std::string CSelectStringDlg::KindText() const { return kind_->currentText().toStdString(); }

// `Ticked` yields whole rows; the character is cut out of each one afterwards.
std::vector<std::string> CSelectStringDlg::ExceptionCharacters() const {
  return texttools::ExceptionCharacters(Ticked(list_, rows_));
}

CSelectFontDlg::CSelectFontDlg(const std::vector<std::string>& drawingFonts, QWidget* parent)
    : QDialog(parent), drawingFonts_(drawingFonts), newFont_(QString::fromUtf8(kStartFont)) {
  setWindowTitle(QStringLiteral("フォントの選択"));
  fonts_ = new QComboBox(this);
  fonts_->setObjectName(QStringLiteral("newFont"));
  QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  families.sort();
  fonts_->addItems(families);
  // `findText` gives -1 when the start font is not among the families. The combo then shows no
  // choice, while `newFont_` still holds the start font and is returned unless the user picks
  // another.
  fonts_->setCurrentIndex(fonts_->findText(newFont_));
  // `textActivated` comes only from a choice by the user, so setting the combo from code does not
  // change what `NewFont()` returns.
  connect(fonts_, &QComboBox::textActivated, this, [this](const QString& family) { newFont_ = family; });
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("exceptionFonts"));
  for (const std::string& font : drawingFonts_) AddCheckRow(list_, FromSjis(font));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(Captioned(QStringLiteral("変換後のフォント"), fonts_));
  layout->addLayout(Captioned(QStringLiteral("例外フォント"), list_));
  layout->addWidget(OkCancel(this));
}

std::string CSelectFontDlg::NewFont() const { return ToSjis(newFont_); }

std::vector<std::string> CSelectFontDlg::ExceptionFonts() const { return Ticked(list_, drawingFonts_); }

// `strings_` keeps the full input for the whole life of the dialog, while `rows_` holds just what
// the list shows at present.
CRepStringDlg::CRepStringDlg(std::vector<std::string> strings, QWidget* parent)
    : QDialog(parent), strings_(std::move(strings)) {
  setWindowTitle(QStringLiteral("文字列の置換"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("strings"));
  part_ = new QLineEdit(this);
  part_->setObjectName(QStringLiteral("part"));
  extract_ = new QPushButton(QStringLiteral("抽出"), this);
  showAll_ = new QPushButton(QStringLiteral("すべて表示"), this);
  replacement_ = new QLineEdit(this);
  replacement_->setObjectName(QStringLiteral("replacement"));
  // Extraction works on the rows shown, not on `strings_`, so a second extraction narrows the
  // first. The show-all button starts again from the full input.
  connect(extract_, &QPushButton::clicked, this,
          [this] { ShowRows(texttools::ExtractRows(rows_, ToSjis(part_->text()))); });
  connect(showAll_, &QPushButton::clicked, this, [this] { ShowRows(texttools::StringRows(strings_)); });

  auto* part = new QHBoxLayout;
  part->addWidget(part_);
  part->addWidget(extract_);
  part->addWidget(showAll_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(Captioned(QStringLiteral("検索する文字列"), list_));
  layout->addWidget(new QLabel(QStringLiteral("抽出する部分文字列"), this));
  layout->addLayout(part);
  layout->addLayout(Captioned(QStringLiteral("置換後の文字列"), replacement_));
  layout->addWidget(OkCancel(this));
  ShowRows(texttools::StringRows(strings_));
  // The dialog is not on screen yet; the field receives the focus when it opens.
  part_->setFocus();
}

// Ticks do not survive a new set of rows, and `TickedStrings()` sees only the rows now listed. A
// string ticked before an extraction must be ticked again.
void CRepStringDlg::ShowRows(const std::vector<std::string>& rows) {
  rows_ = rows;
  list_->clear();
  for (const std::string& row : rows_) AddCheckRow(list_, FromSjis(row));
}

std::vector<std::string> CRepStringDlg::TickedStrings() const { return Ticked(list_, rows_); }

std::string CRepStringDlg::Replacement() const { return ToSjis(replacement_->text()); }

// OK is accepted with an empty search field too, so callers have to test `Search()` before they
// use it.
CRepCharDlg::CRepCharDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("文字単位(単語)の置換"));
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("search"));
  replacement_ = new QLineEdit(this);
  replacement_->setObjectName(QStringLiteral("replacement"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("検索文字"), search_);
  form->addRow(QStringLiteral("置換文字"), replacement_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this, QStringLiteral("実行")));
  search_->setFocus();
}

std::string CRepCharDlg::Search() const { return ToSjis(search_->text()); }

std::string CRepCharDlg::Replacement() const { return ToSjis(replacement_->text()); }

}  // namespace planovix::app::qt
