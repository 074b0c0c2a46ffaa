/*
 * Runs each text operation through one walk: ForEachText goes over the document's entities,
 * VisitTexts picks out the texts the operation's TextScope admits, and a callback collects or
 * edits and returns its share of the count. An editing callback sets its field first and calls
 * UpdateFromText after, so that what is derived from the text follows the new value.
 */
#include "texttools/text_conversions.h"

#include <algorithm>
#include <cmath>

#include "model/data_list.h"
#include "model/data_moji.h"
#include "model/data_sunpou.h"
#include "model/jww_doc.h"
#include "texttools/replace_word.h"

namespace planovix::texttools {
namespace {

using model::CData;
using model::CDataMoji;
using model::EntityClass;

// Which texts an operation reaches.
struct TextScope {
  bool imageReferences;  // texts whose string is an image reference
  bool dimensionTexts;   // the value texts of dimensions
  bool visibleOnly;      // only entities of shown layer groups and layers
};
constexpr TextScope kTextsAndDimensions{false, true, false};
constexpr TextScope kAllTexts{true, false, false};
// CollectStrings gathers with kAllTexts, so a string it lists may lie on hidden layers only;
// ReplaceStrings then returns 0 for it.
constexpr TextScope kShownTexts{true, false, true};

// Calls `fn` on each text `entity` holds and sums what it returns. A block definition found
// in the list answers for its own entities.
template <typename Fn>
int VisitTexts(CData& entity, TextScope scope, Fn& fn) {
  switch (entity.GetRuntimeClass()) {
    case EntityClass::Moji: {
      auto& text = static_cast<CDataMoji&>(entity);
      // An image reference is a Moji entity too, so only this flag keeps a font or spacing change
      // away from it.
      return text.isImage && !scope.imageReferences ? 0 : fn(text);
    }
    case EntityClass::Sunpou:
      return scope.dimensionTexts ? fn(static_cast<model::CDataSunpou&>(entity).dimText) : 0;
    case EntityClass::List: {
      int sum = 0;
      for (auto& member : static_cast<model::CDataList&>(entity).entities) {
        sum += VisitTexts(*member, scope, fn);
      }
      return sum;
    }
    default:
      return 0;
  }
}

// A const document still gives changeable entities, as its constness does not reach through the
// list's pointers; collecting and editing share this walk.
template <typename Fn>
int ForEachText(const model::CJwwDoc& doc, TextScope scope, Fn fn) {
  int sum = 0;
  for (const auto& entity : doc.entities) {
    // Asked once per top-level entity; the members of a List are visited without a test of their
    // own.
    if (scope.visibleOnly && !doc.IsVisible(*entity)) continue;
    sum += VisitTexts(*entity, scope, fn);
  }
  return sum;
}

bool Contains(const std::vector<std::string>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

int ConvertCharKind(model::CJwwDoc& doc, CharKind kind,
                    const std::vector<std::string>& exceptions) {
  return ForEachText(doc, kTextsAndDimensions, [&](CDataMoji& text) {
    std::string converted = ConvertCharKindText(text.text, kind, exceptions);
    // Leaving here also keeps UpdateFromText from running on a text that did not change.
    if (converted == text.text) return 0;
    text.text = std::move(converted);
    text.UpdateFromText();
    return 1;
  });
}

bool CharSpacingInRange(double spacing) {
  // The limit itself passes, on either side: 100000 and -100000 are taken, 100000.5 and NaN are
  // not.
  return std::isfinite(spacing) && std::fabs(spacing) <= kMaxCharSpacing;
}

int SetCharSpacing(model::CJwwDoc& doc, double spacing) {
  if (!CharSpacingInRange(spacing)) return 0;
  return ForEachText(doc, kTextsAndDimensions, [&](CDataMoji& text) {
    text.charSpacing = spacing;
    text.UpdateFromText();
    return 1;
  });
}

int ChangeFont(model::CJwwDoc& doc, std::string_view newFont,
               const std::vector<std::string>& exceptionFonts) {
  return ForEachText(doc, kTextsAndDimensions, [&](CDataMoji& text) {
    if (!Contains(exceptionFonts, text.fontName)) {
      text.fontName = newFont;
      text.UpdateFromText();
    }
    return 1;
  });
}

int CollectFontNames(const model::CJwwDoc& doc, std::vector<std::string>& names) {
  return ForEachText(doc, kTextsAndDimensions, [&](const CDataMoji& text) {
    // Names already in the list on entry count as met, so one list passed for several drawings
    // gathers their fonts without repeats.
    if (!Contains(names, text.fontName)) names.push_back(text.fontName);
    return 0;
  });
}

int CollectStrings(const model::CJwwDoc& doc, std::vector<std::string>& strings) {
  return ForEachText(doc, kAllTexts, [&](const CDataMoji& text) {
    strings.push_back(text.text);
    return 1;
  });
}

int ReplaceStrings(model::CJwwDoc& doc, const std::vector<std::string>& strings,
                   std::string_view replacement) {
  return ForEachText(doc, kShownTexts, [&](CDataMoji& text) {
    bool replaced = Contains(strings, text.text);
    if (replaced) text.text = replacement;
    text.UpdateFromText();
    return replaced ? 1 : 0;
  });
}

int ReplaceWord(model::CJwwDoc& doc, std::string_view word, std::string_view replacement) {
  // Without this exit the strings would stay the same, but every shown text would still go through
  // UpdateFromText.
  if (word.empty()) return 0;
  return ForEachText(doc, kShownTexts, [&](CDataMoji& text) {
    std::string replaced = ReplaceWordText(text.text, word, replacement);
    // Judged by the result: a word replaced by itself counts 0, and three hits in one text count
    // 1.
    bool changed = replaced != text.text;
    if (changed) text.text = std::move(replaced);
    text.UpdateFromText();
    return changed ? 1 : 0;
  });
}

}  // namespace planovix::texttools
