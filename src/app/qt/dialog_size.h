#pragma once
// Table dialogs open as large as their contents need, but never beyond the screen they open
// on, whatever its scaling: the layouts decide the arrangement, this only the first size.
class QAbstractScrollArea;
class QDialog;

namespace planovix::app::qt {

// Resizes `dialog` so that `view` shows all of its contents without scrolling, within
// nine tenths of the available screen.
void FitDialogToContents(QDialog& dialog, QAbstractScrollArea& view);

}  // namespace planovix::app::qt
