#pragma once
// Which installed font family stands for a face name of a drawing. Drawings name Windows
// Japanese faces ("ＭＳ ゴシック", "MS Mincho", ...) that Linux does not have, and fontconfig
// would answer them with a Latin font of other glyphs and metrics; the program maps them to
// the IPA fonts itself, the same on every machine.
#include <QString>

namespace planovix::platform {

// The face a text uses when its font name is empty.
inline constexpr char16_t kDefaultFace[] = u"ＭＳ ゴシック";

// The installed IPA family for a Windows Japanese face name (Gothic → IPAGothic, 明朝/Mincho →
// IPAMincho, Ｐ/UI Gothic → IPAPGothic, Ｐ明朝 → IPAPMincho, IPAex as the second choice); empty
// when the name is not such a face or no IPA font is installed.
QString MapWindowsJapaneseFace(const QString& face);

// The installed family used for `face`: the face itself when it is installed, else the IPA
// font of a Windows Japanese name, else Qt's own match. An empty face is the default face.
QString ResolveFontFamily(const QString& face);

// Makes every QFont of the program (widgets, dialogs) find the IPA fonts for the Windows
// Japanese names. Call once after the application object exists.
void InstallJapaneseFontMapping();

}  // namespace planovix::platform
