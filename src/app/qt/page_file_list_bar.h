#pragma once
// The page-file list bar: the JWW files of the drawing's folder, numbered; a click opens one.
#include <QDockWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

namespace planovix::app::qt {

class CPageFileListBar : public QDockWidget {
  Q_OBJECT
 public:
  explicit CPageFileListBar(QWidget* parent = nullptr);
  // Shows `pages` with row `current` selected; false when a row could not be added.
  bool FillPageList(const std::vector<std::string>& pages, int current);
  // Selects row `row` (none when it is not a row) without opening it: after a click whose page
  // did not open, the list goes back to the drawing shown.
  void SelectRow(int row);
  QTreeWidget* list() const { return list_; }
  int currentRow() const { return currentRow_; }

 signals:
  // The user selected row `row`.
  void pageChosen(int row);

 private:
  QTreeWidget* list_;
  int currentRow_ = -1;
};

}  // namespace planovix::app::qt
