#pragma once
// The drawing-settings header of a JWW stream (everything between the version number and the
// entity list), read and written by one description of the layout.
namespace planovix::model {

class ArchiveReader;
class ArchiveWriter;
struct DrawingSettings;

// Reads the header rows the stream's version holds into `settings`.
void ReadJwwHeader(ArchiveReader& ar, DrawingSettings& settings, bool& realWidthMode);
// Writes every header row of the version-600 layout.
void WriteJwwHeader(ArchiveWriter& ar, const DrawingSettings& settings, bool realWidthMode);

}  // namespace planovix::model
