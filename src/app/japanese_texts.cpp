#include "app/japanese_texts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "util/messages.h"

namespace planovix::app {
namespace {

// An English text and its Japanese. In the English "{}" marks a part carried over: the first a
// name, a path or a number, which the Japanese places where its own "{}" stands; a second one
// is the system's error text, which follows the Japanese in brackets (see SystemError).
struct Text {
  std::string_view english;
  std::string_view japanese;
};

constexpr Text kReasons[] = {
    // Reading a drawing, a figure or the copy buffer.
    {"the file ends early", "ファイルが途中で終わっています"},
    {"a string carries two wide-string markers", "文字列の形式が正しくありません"},
    {"a wide string is longer than the file", "文字列がファイルの残りより長くなっています"},
    {"a class index names no class", "図形の種類を示す番号が正しくありません"},
    {"unknown class name \"{}\"", "知らない図形の種類「{}」があります"},
    {"a reference to an earlier object", "読み込めない形式のデータ (前のデータの参照) があります"},
    {"a null object in a list", "図形の一覧に空のデータがあります"},
    {"block definitions are nested too deeply", "ブロック図形の入れ子が深すぎます"},
    {"a list holds more objects than the file", "図形の個数がファイルの大きさを超えています"},
    {"the block definition list holds an object that is no definition",
     "ブロック図形の一覧にブロック図形でないデータがあります"},
    {"not a JW_CAD drawing (the file does not begin with \"JwwData.\")", "JW_CAD のファイルではありません"},
    {"not a JW_CAD figure file (the file does not begin with \"JwsData.\")", "JW_CAD の図形ファイル(JWS)ではありません"},
    {"there is not enough memory to read the file", "ファイルを読み込むためのメモリが足りません"},
    {"the file could not be read", "ファイルを読み込めませんでした"},
    {"the file could not be written", "ファイルに書き込めませんでした"},
    {"there is no private folder for the copy buffer", "コピーバッファを置くフォルダがありません"},
    {"the copy buffer has bytes after its end", "コピーバッファの終わりの後に余分なデータがあります"},
    // Reading a DXF drawing.
    {"larger than {} MiB", "{} MiB を超えるファイルは読み込めません"},
    {"binary DXF is not read; save it as text DXF",
     "バイナリ形式の DXF は読み込めません。テキスト形式の DXF で保存してください"},
    {"not a DXF file (no section)", "DXF のファイルではありません"},
    // Merging a figure or the copy buffer into the drawing.
    {"there is not enough memory for the merge", "図形を追加するためのメモリが足りません"},
    {"a block insertion refers to block {}, which is not defined", "ブロック図形 {} が定義されていません"},
    {"the block numbers run past their range", "ブロック図形の番号が範囲を超えます"},
    {"a block definition inserts itself", "ブロック図形が自分自身を含んでいます"},
    // Files: opening, reading and the saves that replace a file only when complete.
    {"cannot open {}: {}", "{} を開けません"},
    {"not a regular file (a folder): {}", "{} はフォルダです (通常のファイルではありません)"},
    {"not a regular file (a symbolic link): {}", "{} はシンボリックリンクです (通常のファイルではありません)"},
    {"not a regular file (a named pipe): {}", "{} は名前付きパイプです (通常のファイルではありません)"},
    {"not a regular file (a device): {}", "{} はデバイスです (通常のファイルではありません)"},
    {"not a regular file (a socket or other special file): {}", "{} は特殊なファイルです (通常のファイルではありません)"},
    {"cannot read {}: {}", "{} を読み込めません"},
    {"cannot follow the link {}: {}", "リンク {} をたどれません"},
    {"cannot write {}: {}", "{} に書き込めません"},
    {"cannot create a temporary file beside {}: {}", "{} と同じフォルダに一時ファイルを作れません"},
    {"nothing to save for {}: {}", "{} に保存するデータがありません"},
    {"cannot replace {}: {}", "{} を置き換えられません"},
    {"out of memory", "メモリが足りません"},
    // Printing and the picture files of an export.
    {"the printer {} cannot start a job", "プリンタ {} で印刷を始められません"},
    {"the printer {} refused the job", "プリンタ {} が印刷を受け付けませんでした"},
    {"unknown image file type: {}", "{} は書き出せない種類の画像ファイルです"},
    {"cannot encode {}: {}", "{} を画像にできません"},
    {"cannot start the PDF output for {}", "{} の PDF 出力を始められません"},
    {"cannot finish the PDF output for {}", "{} の PDF 出力を終えられません"},
    // Boxes whose texts are English.
    {"File could not be opened {}", "ファイルを開けませんでした (エラー番号 {})"},
    {"Unable to load data", "データを読み込めませんでした"},
    {"Unable to save data", "データを保存できませんでした"},
    {"ShowAreaScreen:{}", "表示範囲を変更できません:{}"},
};

// The system's error texts (strerror) the reasons end with.
constexpr Text kSystemErrors[] = {
    {"No such file or directory", "ファイルまたはフォルダがありません"},
    {"Permission denied", "アクセスが許可されていません"},
    {"Is a directory", "フォルダです"},
    {"Not a directory", "フォルダではありません"},
    {"No space left on device", "ディスクに空きがありません"},
    {"Disk quota exceeded", "ディスクの割り当てを超えています"},
    {"Read-only file system", "読み取り専用のファイルシステムです"},
    {"Too many levels of symbolic links", "シンボリックリンクが多すぎます"},
    {"File exists", "ファイルが既にあります"},
    {"File name too long", "ファイル名が長すぎます"},
    {"Input/output error", "入出力エラーです"},
    {"Cannot allocate memory", "メモリが足りません"},
    {"Success", ""},
};

constexpr std::string_view kHole = "{}";

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The system's error text in brackets: in Japanese when known, as it is when it is not English
// (a system set to Japanese gives its own), else left out.
std::string SystemErrorSuffix(std::string_view error) {
  for (const Text& e : kSystemErrors) {
    if (e.english == error) return e.japanese.empty() ? std::string() : "（" + std::string(e.japanese) + "）";
  }
  return error.empty() || IsAscii(error) ? std::string() : "（" + std::string(error) + "）";
}

// The parts `text` carries where `pattern` has its holes, or none when it does not match. The
// first part takes all it can, so a path holding ": " stays whole before the system's text.
std::optional<std::vector<std::string_view>> Match(std::string_view pattern, std::string_view text) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    size_t hole = pattern.find(kHole, start);
    pieces.push_back(pattern.substr(start, hole == std::string_view::npos ? std::string_view::npos : hole - start));
    if (hole == std::string_view::npos) break;
    start = hole + kHole.size();
  }
  if (pieces.size() == 1) {
    if (text != pattern) return std::nullopt;
    return std::vector<std::string_view>{};
  }
  const std::string_view head = pieces.front(), tail = pieces.back();
  if (text.size() < head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail)) return std::nullopt;
  std::string_view middle = text.substr(head.size(), text.size() - head.size() - tail.size());
  if (pieces.size() == 2) return std::vector<std::string_view>{middle};
  // Two holes with one separator between them.
  size_t at = middle.rfind(pieces[1]);
  if (at == std::string_view::npos) return std::nullopt;
  return std::vector<std::string_view>{middle.substr(0, at), middle.substr(at + pieces[1].size())};
}

std::optional<std::string> ReasonInJapanese(std::string_view reason) {
  for (const Text& r : kReasons) {
    std::optional<std::vector<std::string_view>> parts = Match(r.english, reason);
    if (!parts) continue;
    std::string japanese(r.japanese);
    if (!parts->empty()) {
      size_t hole = japanese.find(kHole);
      if (hole != std::string::npos) japanese.replace(hole, kHole.size(), (*parts)[0]);
    }
    if (parts->size() > 1) japanese += SystemErrorSuffix((*parts)[1]);
    return japanese;
  }
  return std::nullopt;
}

// One line: a reason as a whole, or a "name: reason" line whose reason is known.
std::string LineInJapanese(std::string_view line) {
  if (std::optional<std::string> whole = ReasonInJapanese(line)) return *whole;
  for (size_t colon = line.find(": "); colon != std::string_view::npos; colon = line.find(": ", colon + 1)) {
    if (std::optional<std::string> reason = ReasonInJapanese(line.substr(colon + 2))) {
      return std::string(line.substr(0, colon + 2)) + *reason;
    }
  }
  return std::string(line);
}

}  // namespace

std::string InJapanese(std::string_view text) {
  if (text.starts_with(util::kErrorPrefix)) text.remove_prefix(util::kErrorPrefix.size());
  std::string result;
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    result += LineInJapanese(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    result += '\n';
    start = end + 1;
  }
  return result;
}

}  // namespace planovix::app
