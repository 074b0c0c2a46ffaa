#pragma once
// The album data dialog: one table row per photograph of a folder with its thumbnail, file
// name and ten texts, the FIM files loaded and saved, and the cover and the pages built from
// it. Thumbnails are decoded on the thread pool at reduced size; the rows are there at once
// and their pictures fill in as they come.
#include <QDialog>
#include <QFutureWatcher>
#include <filesystem>
#include <memory>
#include <vector>

#include "album/album_data.h"
#include "album/photo_codec.h"
#include "util/folder_file.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace planovix::app::qt {

class CMainFrame;
class UserPrompts;

class CGridEditDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kThumbnailSide = 64;
  static constexpr int kColumnWidth = 100;
  static constexpr int kCellExtra = 3;

  // `extension` without the dot; `dataFolder` holds Bunrui.txt and the template folders.
  CGridEditDlg(CMainFrame& frame, UserPrompts& prompts, std::filesystem::path folder,
               std::string extension, std::filesystem::path dataFolder);
  ~CGridEditDlg() override;

  QTableWidget* table() const { return table_; }
  QPushButton* loadButton() const { return load_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* coverButton() const { return cover_; }
  QPushButton* pagesButton() const { return pages_; }
  QPushButton* cancelButton() const { return cancel_; }
  QCheckBox* fileNamesCheck() const { return fileNames_; }
  QCheckBox* datesCheck() const { return dates_; }
  const std::vector<std::string>& Categories() const { return categories_; }

  // Blocks until every thumbnail is in the table.
  void WaitForThumbnails();
  // The entries with the table's texts.
  const std::vector<album::PhotoEntry>& Entries();

  // Load, save and both makers first refuse, with a message naming the cells, while a cell
  // holds a character Shift-JIS cannot write (it would become "?").
  bool LoadData();
  bool SaveData();
  void MakeCover();
  void MakePages();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct ThumbnailResult {
    album::Thumbnail picture;
    album::PhotoSize size;
    std::string note;
    bool ok = false;
  };
  void FillTable();
  void StartThumbnails();
  void TakeThumbnail(int index);
  void ThumbnailsDone();
  void TableToEntries();
  void EntriesToTable();
  // "file name: column" for every cell holding a character Shift-JIS cannot write.
  std::vector<std::string> UnwritableCells() const;
  // Tells the user of such cells; true when there are none.
  bool CellsWritable();
  std::filesystem::path ChooseTemplate(std::string_view subfolder);

  CMainFrame& frame_;
  UserPrompts& prompts_;
  std::filesystem::path folder_, dataFolder_;
  util::Folder photoFolder_;  // the photographs are read through it, never through a link
  std::vector<album::PhotoEntry> entries_;
  std::vector<bool> taken_;  // thumbnails already in the table
  std::vector<std::string> categories_;  // UTF-8
  std::unique_ptr<album::PhotoCodec> codec_;
  QFutureWatcher<ThumbnailResult> thumbnails_;
  QTableWidget* table_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton *load_ = nullptr, *save_ = nullptr, *cover_ = nullptr, *pages_ = nullptr,
              *cancel_ = nullptr;
  QCheckBox *fileNames_ = nullptr, *dates_ = nullptr;
};

}  // namespace planovix::app::qt
