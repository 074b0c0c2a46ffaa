#pragma once
// The album and folder-tool commands of the window: the photo album, the six image
// conversions and page-file deletion.
namespace planovix::app::qt {

class CMainFrame;
class UserPrompts;

void OnPhotoAlbum(CMainFrame& frame, UserPrompts& prompts);
// `command` is one of the six conversion commands.
void OnConvertImages(CMainFrame& frame, UserPrompts& prompts, int command);
void OnDeletePageFiles(CMainFrame& frame, UserPrompts& prompts);

}  // namespace planovix::app::qt
