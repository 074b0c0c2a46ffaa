/*
 * Folds a face name to one spelling, looks in it for a Gothic or Mincho word and answers the first
 * installed family of a list that puts the matching pitch first. ResolveFontFamily does this for
 * one name on request; InstallJapaneseFontMapping does it for a fixed set and enters the results
 * in Qt's substitution table. Both let an installed face win over the mapping, and an empty string
 * means no match.
 */
#include "platform/qt/font_mapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <array>

namespace planovix::platform {
namespace {

// Full-width Latin letters and digits compared as their ASCII forms, in lower case.
QString Fold(const QString& face) {
  QString out;
  out.reserve(face.size());
  for (QChar c : face) {
    char16_t u = c.unicode();
    // This block lies in ASCII order, so one offset serves it all: Ｐ, U+FF30, becomes 0x50, then
    // "p". Half-width katakana lie outside it, hence their own token below.
    if (u >= 0xFF01 && u <= 0xFF5E) u = static_cast<char16_t>(u - 0xFF01 + 0x21);
    if (u == 0x3000) u = u' ';
    out.append(QChar(u).toLower());
  }
  return out;
}

// Where `token` occurs in `name`, and whether a "p" stands just before it (skipping spaces).
struct TokenHit {
  bool found = false;
  bool proportional = false;
};

TokenHit Find(const QString& name, const QString& token) {
  qsizetype at = name.indexOf(token);
  if (at < 0) return {};
  // In "ms pゴシック" this is the p; in "ms gothic" the space is skipped and the s found, so the face
  // counts as fixed pitch. A token at the start leaves -1.
  qsizetype before = at - 1;
  while (before >= 0 && name[before] == u' ') --before;
  return {true, before >= 0 && name[before] == u'p'};
}

QString FirstInstalled(std::initializer_list<const char*> families) {
  for (const char* f : families) {
    QString family = QString::fromLatin1(f);
    if (QFontDatabase::hasFamily(family)) return family;
  }
  return {};
}

}  // namespace

QString MapWindowsJapaneseFace(const QString& face) {
  const QString name = Fold(face);
  // Latin names are Japanese faces only with the makers' prefixes ("Century Gothic" is not).
  const bool latinJapanese = name.startsWith(u"ms") || name.startsWith(u"hg");
  // UI faces carry no p before the token but still take the proportional list.
  const bool ui = name.contains(u"ui");
  for (const QString& token : {QStringLiteral("ゴシック"), QStringLiteral("ｺﾞｼｯｸ"), QStringLiteral("gothic")}) {
    if (token == u"gothic" && !latinJapanese) continue;
    TokenHit hit = Find(name, token);
    if (!hit.found) continue;
    if (hit.proportional || ui) return FirstInstalled({"IPAPGothic", "IPAexGothic", "IPAGothic"});
    return FirstInstalled({"IPAGothic", "IPAexGothic", "IPAPGothic"});
  }
  for (const QString& token : {QStringLiteral("明朝"), QStringLiteral("mincho")}) {
    if (token == u"mincho" && !latinJapanese) continue;
    TokenHit hit = Find(name, token);
    if (!hit.found) continue;
    if (hit.proportional) return FirstInstalled({"IPAPMincho", "IPAexMincho", "IPAMincho"});
    return FirstInstalled({"IPAMincho", "IPAexMincho", "IPAPMincho"});
  }
  return {};
}

QString ResolveFontFamily(const QString& face) {
  const QString name = face.isEmpty() ? QString::fromUtf16(kDefaultFace) : face;
  if (QFontDatabase::hasFamily(name)) return name;
  QString mapped = MapWindowsJapaneseFace(name);
  if (!mapped.isEmpty()) return mapped;
  // QFontInfo reports the family Qt really matched, not the one asked for.
  return QFontInfo(QFont(name)).family();
}

void InstallJapaneseFontMapping() {
  static const std::array kWindowsFaces = {
      u"ＭＳ ゴシック", u"MS Gothic", u"ＭＳ 明朝", u"MS Mincho", u"ＭＳ Ｐゴシック", u"MS PGothic",
      u"ＭＳ Ｐ明朝",   u"MS PMincho", u"MS UI Gothic", u"ＭＳ UI Gothic",
  };
  for (const char16_t* face : kWindowsFaces) {
    const QString name = QString::fromUtf16(face);
    if (QFontDatabase::hasFamily(name)) continue;
    const QString mapped = MapWindowsJapaneseFace(name);
    // With no IPA font installed nothing is entered, and the contains test keeps a repeated call
    // from entering a family again.
    if (!mapped.isEmpty() && !QFont::substitutes(name).contains(mapped)) QFont::insertSubstitution(name, mapped);
  }
}

}  // namespace planovix::platform
