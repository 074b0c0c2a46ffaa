#pragma once
// "DXF 形式で保存...": the open drawing written as a DXF file for other CAD programs.
class QWidget;

namespace planovix::app {
class CPLANOVIXDoc;
}

namespace planovix::app::qt {

class UserPrompts;

// Asks where to save (the drawing's name with ".dxf" to begin with) and writes the file with
// the colours printing uses; a failure, or what DXF could not carry, is told in a message box.
void ExportDxfCommand(QWidget& window, const CPLANOVIXDoc& doc, UserPrompts& prompts);

}  // namespace planovix::app::qt
