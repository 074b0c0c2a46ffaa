/*
 * Carries out folder-wide work that starts from one file the user picks: the file stands for its
 * folder, and an empty pick ends the command with nothing done. The album command opens a dialog
 * on that folder and updates the views afterwards. Conversion and deletion make a plan first, base
 * their question on it and pass the same plan to the run. Both close with counts in the status
 * line and, when something was left over, a message box.
 */
#include "app/qt/album_commands.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <map>

#include "album/folder_tools.h"
#include "app/command_ids.h"
#include "app/qt/album_dialog.h"
#include "app/qt/main_frame.h"
#include "app/qt/user_prompts.h"
#include "platform/qt/qt_photo_codec.h"
#include "util/data_folder.h"
#include "util/messages.h"

namespace planovix::app::qt {
namespace {

const QString kJpegFilter = QStringLiteral("画像ファイル(*.jpg) (*.jpg *.JPG)");
const QString kBmpFilter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.bmp) (*.bmp *.BMP)");
const QString kPngFilter = QStringLiteral("画像ファイル(*.png) (*.png *.PNG)");

struct ConversionCommand {
  std::string_view source;
  album::ImageFormat target;
  // Points at one of the constants above, which live as long as the program, so the static table
  // can hold the address.
  const QString* filter;
};

const std::map<int, ConversionCommand>& ConversionCommands() {
  static const std::map<int, ConversionCommand> commands = {
      {cmd::kConvertJpgToBmp, {"jpg", album::ImageFormat::Bmp, &kJpegFilter}},
      {cmd::kConvertJpgToPng, {"jpg", album::ImageFormat::Png, &kJpegFilter}},
      {cmd::kConvertBmpToJpg, {"bmp", album::ImageFormat::Jpeg, &kBmpFilter}},
      {cmd::kConvertBmpToPng, {"bmp", album::ImageFormat::Png, &kBmpFilter}},
      {cmd::kConvertPngToBmp, {"png", album::ImageFormat::Bmp, &kPngFilter}},
      {cmd::kConvertPngToJpg, {"png", album::ImageFormat::Jpeg, &kPngFilter}},
  };
  return commands;
}

// Puts the line break before each line, so the result can be glued to a heading: two names give
// two new lines under it, and an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += '\n' + line;
  return text;
}

// The box after a folder tool: the files that failed, under `failed`, and those left alone,
// counted by `leftAlone` (a format with one %d).
void TellUnfinished(const album::FolderRun& run, std::string_view failed, const char* leftAlone) {
  std::string text;
  if (!run.failures.empty()) text = std::string(failed) + Lines(run.failures);
  if (!run.leftAlone.empty()) {
    if (!text.empty()) text += "\n\n";
    // snprintf cuts the counted sentence at 255 bytes, so the format must stay short; the names
    // are appended afterwards and have no such limit.
    char counted[256];
    std::snprintf(counted, sizeof counted, leftAlone, static_cast<int>(run.leftAlone.size()));
    text += counted + Lines(run.leftAlone);
  }
  // File names may hold a percent sign, so the text goes in as an argument and not as the format.
  if (!text.empty()) util::ShowMessageF("%s", text.c_str());
}

std::filesystem::path FolderOf(const QString& file) {
  return QFileInfo(file).absolutePath().toStdString();
}

}  // namespace

void OnPhotoAlbum(CMainFrame& frame, UserPrompts& prompts) {
  const QString file = prompts.ChooseFile(
      &frame, QStringLiteral("フォルダ内のファイル一覧を作成します。ファイルを一つ選択して[開く]を押してください"),
      QStringLiteral("Jpegファイル(*.jpg) (*.jpg *.JPG);;ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.bmp) (*.bmp *.BMP)"));
  if (file.isEmpty()) return;
  // The suffix is what follows the last dot, in the case it was written: "a.b.JPG" passes "JPG" as
  // the extension of the photographs to list.
  CGridEditDlg dialog(frame, prompts, FolderOf(file), QFileInfo(file).suffix().toStdString(),
                      util::DataFolder());
  prompts.RunDialog(dialog);
  frame.UpdateAllViews(hints::kShowPaper);
}

void OnConvertImages(CMainFrame& frame, UserPrompts& prompts, int command) {
  const auto found = ConversionCommands().find(command);
  if (found == ConversionCommands().end()) return;
  const album::ImageConversion* conversion =
      album::FindImageConversion(found->second.source, found->second.target);
  const QString file = prompts.ChooseFile(&frame, QString(), *found->second.filter);
  if (file.isEmpty() || !conversion) return;
  const album::ConversionPlan plan = album::PlanImageConversion(FolderOf(file), *conversion);
  const auto existing =
      std::count_if(plan.items.begin(), plan.items.end(), [](const auto& i) { return i.targetExists; });
  // Cancel does not stop the command. With 10 planned files of which 3 have a target, Cancel
  // passes replace as false for the whole run; with no existing target the question is skipped and
  // replace stays true.
  bool replace = true;
  if (existing > 0) {
    replace = prompts.AskOkCancel(
        &frame, QStringLiteral("変換先のファイルが %1 個既にあります。置き換えますか？\n"
                               "（キャンセル: 既にあるファイルはそのままにして、ほかを変換します）")
                    .arg(existing));
  }
  platform::QtPhotoCodec codec;
  PromptProgressHost progress(prompts, &frame);
  const album::FolderRun run = album::ConvertImageFiles(plan, *conversion, replace, codec, progress);
  util::SetStatusMessage("【画像一括変換】%d 個を変換しました (既にあるため変換しなかったもの %d 個)", run.done,
                         run.skipped);
  TellUnfinished(run, "変換できなかったファイル:", "%d 個のファイルはリンクまたは通常のファイルでないか、変換先が重なるため飛ばしました:");
}

void OnDeletePageFiles(CMainFrame& frame, UserPrompts& prompts) {
  const QString file = prompts.ChooseFile(
      &frame,
      QStringLiteral("フォルダ内のページファイルをすべて削除します。ファイルを一つ選択して[開く]を押してください"),
      QStringLiteral("ﾍﾟｰｼﾞﾌｧｲﾙ(*.jww) (*.jww *.JWW)"));
  if (file.isEmpty()) return;
  const std::filesystem::path folder = FolderOf(file);
  // Listed before the question, so the number shown is that of the plan DeletePageFiles receives.
  // Cancel here, unlike in the conversion, ends the command.
  const album::DeletionPlan plan = album::ListDeletablePageFiles(folder);
  const QString question = QStringLiteral("選択されたファイルが存在するフォルダ内の\nページファイル(jww)を削除します.\n\n%1\n%2 個のファイル")
                               .arg(QString::fromStdString(folder.string()))
                               .arg(plan.files.size());
  if (!prompts.AskOkCancel(&frame, question)) return;
  PromptProgressHost progress(prompts, &frame);
  const album::FolderRun run = album::DeletePageFiles(plan, progress);
  util::SetStatusMessage("【ページファイル一括削除】%d 個を削除しました", run.done);
  TellUnfinished(run, "削除できなかったファイル:", "%d 個のファイルはリンクまたは通常のファイルでないため飛ばしました:");
}

}  // namespace planovix::app::qt
