#include "app/japanese_texts.h"

#include <gtest/gtest.h>

namespace planovix::app {
namespace {

TEST(JapaneseTexts, ReasonsOfTheReadersAndWritersReadInJapanese) {
  struct Case {
    const char* english;
    const char* japanese;
  };
  const Case cases[] = {
      {"the file ends early", "ファイルが途中で終わっています"},
      {"unknown class name \"CDataX\"", "知らない図形の種類「CDataX」があります"},
      {"a block insertion refers to block 7, which is not defined", "ブロック図形 7 が定義されていません"},
      // A path holding ": " stays whole; a known system text follows in Japanese.
      {"cannot open /home/u/a: b.jww: No such file or directory", "/home/u/a: b.jww を開けません（ファイルまたはフォルダがありません）"},
      {"not a regular file (a named pipe): /d/x.jww", "/d/x.jww は名前付きパイプです (通常のファイルではありません)"},
      // An English system text the table does not know is left out; a Japanese one stays.
      {"cannot write /d/x.jww: Some rare failure", "/d/x.jww に書き込めません"},
      {"cannot write /d/x.jww: 入出力エラーです", "/d/x.jww に書き込めません（入出力エラーです）"},
      {"the printer PDF refused the job", "プリンタ PDF が印刷を受け付けませんでした"},
      {"binary DXF is not read; save it as text DXF",
       "バイナリ形式の DXF は読み込めません。テキスト形式の DXF で保存してください"},
      {"cannot read /d/x.dxf: Input/output error", "/d/x.dxf を読み込めません（入出力エラーです）"},
      // The error boxes' English prefix goes; a run report's "name: reason" lines each read.
      {"Error occurred: JW_CAD のファイルではありません", "JW_CAD のファイルではありません"},
      {"変換できなかったページファイル:\na.jww: the file ends early\nb.jww: the file could not be written\n",
       "変換できなかったページファイル:\na.jww: ファイルが途中で終わっています\nb.jww: ファイルに書き込めませんでした\n"},
      // Text that is no reason is left as it is.
      {"【ﾌｧｲﾙ/開く】/d/ends.jww 用紙 A3", "【ﾌｧｲﾙ/開く】/d/ends.jww 用紙 A3"},
      {"the file ends early, or so", "the file ends early, or so"},
  };
  for (const Case& c : cases) EXPECT_EQ(InJapanese(c.english), c.japanese) << c.english;
}

}  // namespace
}  // namespace planovix::app
