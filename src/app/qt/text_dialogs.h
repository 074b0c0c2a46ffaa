#pragma once
// The dialogs of the text conversions: the character kind with its exception characters, the
// input box (character spacing), the font with its exception fonts, whole strings and words.
// They show and return Shift-JIS strings as the conversions take them; what the user types or
// picks is converted at the edge.
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/qt/input_box.h"
#include "texttools/char_kind.h"

namespace planovix::app::qt {

// "変換文字種の選択": the kind and the exception characters. Choosing a kind lists the
// characters it converts, then the lines of the exception file, each with a tick box.
class CSelectStringDlg : public QDialog {
  Q_OBJECT
 public:
  // `fileLines`: the exception file's lines, Shift-JIS.
  explicit CSelectStringDlg(std::vector<std::string> fileLines, QWidget* parent = nullptr);
  QComboBox* kindCombo() const { return kind_; }
  QListWidget* exceptionList() const { return list_; }
  QPushButton* selectAllButton() const { return selectAll_; }
  QPushButton* clearAllButton() const { return clearAll_; }

  texttools::CharKind Kind() const;
  // The kind's display text, UTF-8 (a batch run's label).
  std::string KindText() const;
  // The first character of every ticked row, Shift-JIS.
  std::vector<std::string> ExceptionCharacters() const;

 private:
  void FillRows();
  std::vector<std::string> fileLines_, rows_;
  QComboBox* kind_;
  QListWidget* list_;
  QPushButton *selectAll_, *clearAll_;
};

// "フォントの選択": the new font from the fonts of the system that write Japanese, and the
// drawing's fonts to leave alone.
class CSelectFontDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kStartFont = "ＭＳ ゴシック";
  // `drawingFonts`: the fonts the drawing uses, Shift-JIS, in the order met.
  explicit CSelectFontDlg(const std::vector<std::string>& drawingFonts, QWidget* parent = nullptr);
  QComboBox* fontCombo() const { return fonts_; }
  QListWidget* exceptionList() const { return list_; }
  // Shift-JIS.
  std::string NewFont() const;
  std::vector<std::string> ExceptionFonts() const;

 private:
  std::vector<std::string> drawingFonts_;
  QString newFont_;
  QComboBox* fonts_;
  QListWidget* list_;
};

// "文字列の置換": the drawing's distinct strings to tick, narrowed by a part of them, and the
// replacement.
class CRepStringDlg : public QDialog {
  Q_OBJECT
 public:
  // `strings`: every text's string, Shift-JIS, repeats included, in drawing order.
  explicit CRepStringDlg(std::vector<std::string> strings, QWidget* parent = nullptr);
  QListWidget* stringList() const { return list_; }
  QLineEdit* partEdit() const { return part_; }
  QPushButton* extractButton() const { return extract_; }
  QPushButton* showAllButton() const { return showAll_; }
  QLineEdit* replacementEdit() const { return replacement_; }
  // Shift-JIS.
  std::vector<std::string> TickedStrings() const;
  std::string Replacement() const;

 private:
  void ShowRows(const std::vector<std::string>& rows);
  std::vector<std::string> strings_, rows_;
  QListWidget* list_;
  QLineEdit *part_, *replacement_;
  QPushButton *extract_, *showAll_;
};

// "文字単位(単語)の置換": the search word and its replacement.
class CRepCharDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CRepCharDlg(QWidget* parent = nullptr);
  QLineEdit* searchEdit() const { return search_; }
  QLineEdit* replacementEdit() const { return replacement_; }
  // Shift-JIS.
  std::string Search() const;
  std::string Replacement() const;

 private:
  QLineEdit *search_, *replacement_;
};

}  // namespace planovix::app::qt
