#pragma once
// "レイヤリスト": the read-only tree of pen kinds per layer.
#include <QDialog>
#include <QTreeWidget>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::app::qt {

class CBaseTreeDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CBaseTreeDlg(const model::CJwwDoc& doc, QWidget* parent = nullptr);
  QTreeWidget* tree() const { return tree_; }

 private:
  QTreeWidget* tree_;
};

}  // namespace planovix::app::qt
