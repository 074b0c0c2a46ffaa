/*
 * Lets the user describe a folder's photographs in a table and turns the result into saved data, a
 * cover or album pages. The entries keep their texts in Shift-JIS while the table shows Unicode,
 * and two methods copy the texts across; row r always belongs to entry r. Thumbnails and picture
 * sizes come from pool threads and are put into the table and the entries on the window's thread.
 * Saving, loading and page making first check that the cells survive the change of encoding, and
 * page making also waits for the outstanding thumbnails.
 */
#include "app/qt/album_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>
#include <numeric>

#include "album/album_pages.h"
#include "album/album_resources.h"
#include "album/categories.h"
#include "app/qt/main_frame.h"
#include "app/qt/template_dialog.h"
#include "app/qt/user_prompts.h"
#include "platform/qt/qt_photo_codec.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::app::qt {
namespace {

constexpr const char* kCaption = "アルバムデータ　(各セルの文字数は半角24文字以内)";

// QString::fromStdString expects UTF-8, so the Shift-JIS bytes are converted first.
QString FromSjis(std::string_view sjis) { return QString::fromStdString(util::SjisToUtf8(sjis)); }

// The category cell: a drop-down of the categories that also takes typed text.
class CategoryDelegate final : public QStyledItemDelegate {
 public:
  CategoryDelegate(QStringList categories, QObject* parent)
      : QStyledItemDelegate(parent), categories_(std::move(categories)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(categories_);
    return box;
  }
  // On an editable box setCurrentText fills the edit line even when the text is not among the
  // items, so a category typed earlier is kept when the cell is edited again.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText());
  }

 private:
  QStringList categories_;
};

// The pages are made in the window's own document, so the last one is what the window shows
// and the page list follows the photo folder.
class FrameAlbumDocument final : public album::AlbumDocument {
 public:
  // Keeps a reference, so the window's document must outlive this object; the makers below create
  // it on the stack for a single run.
  explicit FrameAlbumDocument(CPLANOVIXDoc& doc) : doc_(doc) {}
  model::CJwwDoc& Document() override { return doc_; }
  bool Open(const std::filesystem::path& path, std::string& error) override {
    return doc_.OnOpenDocument(path, &error);
  }
  bool Save(const util::FileRef& file, std::string& error) override { return doc_.OnSaveDocument(file, &error); }

 private:
  CPLANOVIXDoc& doc_;
};

}  // namespace

CGridEditDlg::CGridEditDlg(CMainFrame& frame, UserPrompts& prompts, std::filesystem::path folder,
                           std::string extension, std::filesystem::path dataFolder)
    : QDialog(&frame),
      frame_(frame),
      prompts_(prompts),
      folder_(std::move(folder)),
      dataFolder_(std::move(dataFolder)),
      codec_(std::make_unique<platform::QtPhotoCodec>()) {
  setWindowTitle(QString::fromUtf8(kCaption));
  std::vector<std::string> leftOut;
  entries_ = album::ListPhotos(folder_, extension, &leftOut);
  // Opened before StartThumbnails, which builds the path of each photograph on this folder.
  photoFolder_.Open(folder_);
  if (!leftOut.empty()) {
    std::string list;
    for (const std::string& name : leftOut) list += '\n' + name;
    util::ShowMessageF("%d 個のファイルはリンクまたは通常のファイルでないため飛ばしました:%s",
                       static_cast<int>(leftOut.size()), list.c_str());
  }
  const std::filesystem::path shipped =
      album::ShippedAlbumFolder(QCoreApplication::applicationDirPath().toStdString());
  // An empty path on either side skips the copy. A failed copy is reported, but the dialog still
  // opens.
  if (!shipped.empty() && !dataFolder_.empty()) {
    for (const std::string& failure : album::EnsureAlbumFiles(dataFolder_, shipped)) {
      util::ShowMessageF("アルバムのテンプレートをコピーできませんでした: %s", failure.c_str());
    }
  }
  const std::filesystem::path categoryFile = dataFolder_ / std::string(album::kCategoryFileName);
  // If the file cannot be read, categories_ stays empty; FillTable then installs no drop-down and
  // the category column keeps the plain text editor.
  if (auto categories = album::ReadCategoryFile(categoryFile)) {
    for (const std::string& c : *categories) categories_.push_back(util::SjisToUtf8(c));
  } else {
    util::ShowMessageF("ファイル %s を開くことができませんでした", categoryFile.c_str());
  }

  auto* layout = new QVBoxLayout(this);
  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("albumTable"));
  layout->addWidget(table_);
  progress_ = new QProgressBar(this);
  progress_->setMaximumWidth(250);
  layout->addWidget(progress_);
  auto* row = new QHBoxLayout;
  fileNames_ = new QCheckBox(QStringLiteral("ファイル名を出力"), this);
  dates_ = new QCheckBox(QStringLiteral("日付を出力"), this);
  dates_->setChecked(true);
  row->addWidget(fileNames_);
  row->addWidget(dates_);
  row->addStretch();
  load_ = new QPushButton(QStringLiteral("ﾃﾞｰﾀ読込"), this);
  save_ = new QPushButton(QStringLiteral("ﾃﾞｰﾀ保存"), this);
  cover_ = new QPushButton(QStringLiteral("表紙作成"), this);
  pages_ = new QPushButton(QStringLiteral("ページ作成"), this);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  for (QPushButton* b : {load_, save_, cover_, pages_, cancel_}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them while the user is working in the table.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  layout->addLayout(row);
  connect(load_, &QPushButton::clicked, this, [this] { LoadData(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveData(); });
  connect(cover_, &QPushButton::clicked, this, [this] { MakeCover(); });
  connect(pages_, &QPushButton::clicked, this, [this] { MakePages(); });
  // Cancel ends the dialog as accepted, the same result closeEvent sets for the window's close
  // button.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::accept);

  // The order matters: LoadData begins by reading the cells, so FillTable must have created an
  // item in each of them, and the thumbnails are later placed in those items by row number.
  FillTable();
  LoadData();
  StartThumbnails();
  resize(1000, 600);
}

// Cancelling drops the tasks not yet started, but those already running use codec_ through a raw
// pointer. The wait keeps the members alive until they have ended.
CGridEditDlg::~CGridEditDlg() {
  thumbnails_.cancel();
  thumbnails_.waitForFinished();
}

void CGridEditDlg::FillTable() {
  table_->setColumnCount(static_cast<int>(album::kAlbumColumns.size()));
  QStringList headers;
  for (std::string_view h : album::kAlbumColumns) headers << QString::fromUtf8(h.data(), qsizetype(h.size()));
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
  // The margin counts on both sides: 64 + 3 * 2 = 70 pixels, used for the picture column's width
  // and for the height of the rows.
  table_->setColumnWidth(0, kThumbnailSide + kCellExtra * 2);
  for (int c = 1; c < table_->columnCount(); ++c) table_->setColumnWidth(c, kColumnWidth);
  table_->setWordWrap(true);
  table_->setTextElideMode(Qt::ElideRight);
  if (!categories_.empty()) {
    QStringList options;
    for (const std::string& c : categories_) options << QString::fromStdString(c);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    table_->setItemDelegateForColumn(album::kCategoryColumn, new CategoryDelegate(options, table_));
  }
  table_->setRowCount(static_cast<int>(entries_.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    table_->setRowHeight(r, kThumbnailSide + kCellExtra * 2);
    for (int c = 0; c < table_->columnCount(); ++c) {
      auto* item = new QTableWidgetItem;
      // Leaving out ItemIsEditable makes the columns up to the file name read-only; the name
      // identifies the photograph and is not copied back into the entries.
      if (c <= album::kFileNameColumn) item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table_->setItem(r, c, item);
    }
    table_->item(r, album::kFileNameColumn)->setText(QString::fromStdString(entries_[size_t(r)].fileName));
  }
  EntriesToTable();
}

void CGridEditDlg::StartThumbnails() {
  util::SetStatusMessage("イメージデータを読込中");
  progress_->setRange(0, static_cast<int>(entries_.size()));
  progress_->setValue(0);
  taken_.assign(entries_.size(), false);
  std::vector<int> indices(entries_.size());
  std::iota(indices.begin(), indices.end(), 0);
  // Widgets may be used on the window's thread only, so the colour is read here and handed to the
  // tasks as a plain number.
  const uint32_t background = table_->palette().color(QPalette::Base).rgb();
  album::PhotoCodec* codec = codec_.get();
  // The tasks get their own list of paths and do not touch entries_, which the window's thread
  // changes while they run.
  std::vector<util::FileRef> paths;
  for (const auto& e : entries_) paths.emplace_back(photoFolder_, e.fileName);
  // Connected before setFuture, so that no result signal of a quick task is missed.
  connect(&thumbnails_, &QFutureWatcher<ThumbnailResult>::resultReadyAt, this,
          [this](int index) { TakeThumbnail(index); });
  connect(&thumbnails_, &QFutureWatcher<ThumbnailResult>::finished, this, [this] { ThumbnailsDone(); });
  // mapped keeps the order of its input, so result i belongs to row i although the tasks may
  // finish in a different order.
  thumbnails_.setFuture(QtConcurrent::mapped(
      QThreadPool::globalInstance(), indices, [codec, paths, background](int i) {
        ThumbnailResult result;
        result.ok = codec->MakeThumbnail(paths[size_t(i)], kThumbnailSide, background, result.picture,
                                         result.size, result.note);
        return result;
      }));
}

// Can be reached twice for one row: from WaitForThumbnails, and again when the queued signal is
// delivered. taken_ lets only the first call through, so the progress bar counts each row once.
void CGridEditDlg::TakeThumbnail(int index) {
  if (taken_[size_t(index)]) return;
  taken_[size_t(index)] = true;
  const ThumbnailResult result = thumbnails_.resultAt(index);
  album::PhotoEntry& entry = entries_[size_t(index)];
  // A failed picture gets a default size. ThumbnailsDone counts the entries whose size is not
  // known to report how many could not be read.
  entry.size = result.ok ? result.size : album::PhotoSize{};
  entry.note = result.note;
  QTableWidgetItem* cell = table_->item(index, 0);
  // This QImage only wraps the pixel buffer of the local result, read as side × side pixels of
  // four bytes. The deep copy below gives the icon pixels that do not depend on that buffer.
  const QImage image(reinterpret_cast<const uchar*>(result.picture.pixels.data()), result.picture.side,
                     result.picture.side, QImage::Format_RGB32);
  if (!result.picture.pixels.empty()) cell->setIcon(QIcon(QPixmap::fromImage(image.copy())));
  if (!result.ok) {
    cell->setToolTip(QString::fromStdString(result.note));
    table_->item(index, album::kFileNameColumn)->setToolTip(QString::fromStdString(result.note));
  }
  progress_->setValue(progress_->value() + 1);
}

void CGridEditDlg::ThumbnailsDone() {
  progress_->hide();
  int unreadable = 0;
  for (const auto& e : entries_) unreadable += e.size.Known() ? 0 : 1;
  if (unreadable > 0) {
    util::SetStatusMessage("【写真アルバム】%d 個の画像を読み込めませんでした", unreadable);
  } else {
    util::SetStatusMessage("【写真アルバム】%d 個の画像を読み込みました", static_cast<int>(entries_.size()));
  }
}

void CGridEditDlg::WaitForThumbnails() {
  thumbnails_.waitForFinished();
  // Results whose signal has not been handled yet are taken now; the signal then finds them done.
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    // The wait holds up the event loop, so finished results may still have their signals queued. A
    // row without a ready result is passed over and keeps the size it had.
    if (!taken_[size_t(i)] && thumbnails_.future().isResultReadyAt(i)) TakeThumbnail(i);
  }
}

// Copies the text columns only. A character Shift-JIS lacks is lost on the way, so code that
// stores the entries or writes them back to the table calls CellsWritable first.
void CGridEditDlg::TableToEntries() {
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = album::kFirstTextColumn; c <= album::kLastColumn; ++c) {
      entries_[size_t(r)].texts[album::TextIndex(c)] = util::Utf8ToSjis(table_->item(r, c)->text().toStdString());
    }
  }
}

void CGridEditDlg::EntriesToTable() {
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = album::kFirstTextColumn; c <= album::kLastColumn; ++c) {
      table_->item(r, c)->setText(FromSjis(entries_[size_t(r)].texts[album::TextIndex(c)]));
    }
  }
}

std::vector<std::string> CGridEditDlg::UnwritableCells() const {
  std::vector<std::string> cells;
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = album::kFirstTextColumn; c <= album::kLastColumn; ++c) {
      const std::string text = table_->item(r, c)->text().toStdString();
      // Converts there and back and compares. A cell with "é" comes back as "?", differs from what
      // was typed and is listed; ordinary kana and kanji return unchanged.
      if (util::SjisToUtf8(util::Utf8ToSjis(text)) == text) continue;
      cells.push_back(entries_[size_t(r)].fileName + ": " + std::string(album::kAlbumColumns[size_t(c)]));
    }
  }
  return cells;
}

bool CGridEditDlg::CellsWritable() {
  const std::vector<std::string> cells = UnwritableCells();
  if (cells.empty()) return true;
  std::string list;
  for (const std::string& cell : cells) list += '\n' + cell;
  util::ShowMessageF("次のセルには Shift-JIS にない文字があるため、アルバムデータに書けません。直してからやり直してください:%s",
                     list.c_str());
  return false;
}

// Copies the table again at each call. The reference is to the member itself, so edits made after
// the call appear in it only once the cells are copied again.
const std::vector<album::PhotoEntry>& CGridEditDlg::Entries() {
  TableToEntries();
  return entries_;
}

bool CGridEditDlg::LoadData() {
  if (!CellsWritable()) return false;
  // Takes the typed texts into the entries first, so that whatever the load leaves unchanged goes
  // back to the table as the user typed it and not in an older state.
  TableToEntries();
  std::vector<std::string> errors;
  const bool all = album::LoadAlbumData(folder_, entries_, &errors);
  if (!errors.empty()) {
    std::string list;
    for (const std::string& e : errors) list += '\n' + e;
    util::ShowMessageF("Unable to load data%s", list.c_str());
  }
  // Done after errors too, so the table shows what could be loaded; the return value tells whether
  // everything was.
  EntriesToTable();
  return all;
}

bool CGridEditDlg::SaveData() {
  if (!CellsWritable()) return false;
  std::vector<std::string> errors;
  const bool all = album::SaveAlbumData(folder_, Entries(), &errors);
  if (!errors.empty()) {
    std::string list;
    for (const std::string& e : errors) list += '\n' + e;
    util::ShowMessageF("Unable to save data%s", list.c_str());
  }
  if (!all) util::ShowMessageF("保存時にエラーが発生しました");
  return all;
}

// An empty path means that the user chose nothing, and both makers stop on it.
std::filesystem::path CGridEditDlg::ChooseTemplate(std::string_view subfolder) {
  CSelectListBoxDlg chooser(dataFolder_ / std::string(subfolder), this);
  if (!prompts_.RunDialog(chooser)) return {};
  return chooser.Result();
}

void CGridEditDlg::MakeCover() {
  const std::filesystem::path tmpl = ChooseTemplate(album::kCoverTemplateFolder);
  // The pages are made in the window's document: its changes are settled first.
  if (tmpl.empty() || !CPLANOVIXDoc::RunMayStart(frame_.Document().SettleChangesBeforePagesChange())) return;
  FrameAlbumDocument document(frame_.Document());
  album::BuildAlbumCover(document, tmpl, folder_);
}

void CGridEditDlg::MakePages() {
  if (!CellsWritable()) return;
  const std::filesystem::path tmpl = ChooseTemplate(album::kPageTemplateFolder);
  if (tmpl.empty() || !CPLANOVIXDoc::RunMayStart(frame_.Document().SettleChangesBeforePagesChange())) return;
  // The entries passed on carry the picture sizes that TakeThumbnail fills in. Without the wait,
  // rows still being decoded would go to the page builder without a size.
  WaitForThumbnails();
  FrameAlbumDocument document(frame_.Document());
  PromptProgressHost progress(prompts_, this);
  // Filled by position: file names first, then dates.
  const album::AlbumOptions options{fileNames_->isChecked(), dates_->isChecked()};
  const album::AlbumRun run = album::BuildAlbumPages(document, tmpl, folder_, Entries(), options, progress);
  if (!run.started) return;
  std::string problems;
  for (const std::string& p : run.leftOut) problems += "\n" + p;
  if (!run.leftOut.empty()) {
    util::ShowMessageF("画像を読み込めない写真と、図面に名前を書けない写真はページに入れませんでした:%s", problems.c_str());
  }
  problems.clear();
  for (const std::string& p : run.failures) problems += "\n" + p;
  if (!run.failures.empty()) util::ShowMessageF("保存できなかったページがあります:%s", problems.c_str());
  // Refusing keeps the dialog open with its table, so further pages or a cover can be made from
  // the same data.
  if (prompts_.AskOkCancel(this, QStringLiteral("ファイルを作成しました。\nダイアログを閉じますか？"))) accept();
}

void CGridEditDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape end no edit of the table by closing the dialog.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CGridEditDlg::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // The base handler rejects the dialog, which sets the result to Rejected, so Accepted has to be
  // set after it.
  setResult(QDialog::Accepted);
}

}  // namespace planovix::app::qt
