// planovix-cli text: the character conversions of the text tools on each named drawing, or,
// with --folder, the window's batch run over every page file of a folder (with its duplicates
// and rule file when asked), and restoring page files from a rule file. Each file is read,
// converted and written back in place; a file that fails is reported and the others are
// still done.
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/planovix_doc.h"
#include "app/text_batch.h"
#include "cli/commands.h"
#include "cli/line_progress.h"
#include "cli/parse_number.h"
#include "model/jww_doc.h"
#include "texttools/char_kind.h"
#include "texttools/rule_file.h"
#include "texttools/text_conversions.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: planovix-cli text kind N [--except CHARS] FILE...\n"
    "       planovix-cli text spacing MM FILE...\n"
    "       planovix-cli text font NEW [--except FONT]... FILE...\n"
    "       planovix-cli text string NEW --from OLD [--from OLD]... FILE...\n"
    "       planovix-cli text word SEARCH REPLACEMENT FILE...\n"
    "       planovix-cli text OPERATION VALUES [OPTIONS] --folder DIR [--duplicates]\n"
    "       planovix-cli text restore RULE_FILE\n";

int Usage(std::string_view why) {
  std::cerr << "planovix-cli text: " << why << '\n' << kUsage;
  return kExitUsage;
}

// The words of one run: the leading values, the options' values and the files.
struct ParsedArguments {
  std::vector<std::string_view> positional;
  std::vector<std::string_view> except, from;
  std::optional<std::string_view> folder;
  bool duplicates = false;
};

// Options may stand anywhere after the operation; "--" ends them.
bool Parse(Arguments args, ParsedArguments& parsed, std::string& why) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--except" || a == "--from" || a == "--folder")) {
      if (i + 1 == args.size()) {
        why = std::string(a) + " needs a value";
        return false;
      }
      if (a == "--folder") {
        if (parsed.folder) {
          why = "one --folder only";
          return false;
        }
        parsed.folder = args[++i];
      } else {
        (a == "--except" ? parsed.except : parsed.from).push_back(args[++i]);
      }
    } else if (options && a == "--duplicates") {
      parsed.duplicates = true;
    } else if (options && a.starts_with("--")) {
      why = "unknown option " + std::string(a);
      return false;
    } else {
      parsed.positional.push_back(a);
    }
  }
  return true;
}

// Drawing strings are Shift-JIS; an argument with a character Shift-JIS cannot hold (or that
// is no UTF-8) is refused rather than written as a replacement mark.
bool ToSjis(std::string_view utf8, std::string& sjis, std::string& why) {
  sjis = util::Utf8ToSjis(utf8);
  if (util::SjisToUtf8(sjis) == utf8) return true;
  why = "'" + std::string(utf8) + "' cannot be written in Shift-JIS";
  return false;
}

bool ToSjisList(const std::vector<std::string_view>& utf8, std::vector<std::string>& sjis,
                std::string& why) {
  for (std::string_view s : utf8) {
    if (!ToSjis(s, sjis.emplace_back(), why)) return false;
  }
  return true;
}

// One conversion: what it does to a document, how its count reads, and how the window's batch
// run names it (the rule file's label, the progress text and the final message).
struct Conversion {
  std::function<int(model::CJwwDoc&)> apply;
  std::string_view counted;  // "texts converted", ...
  std::string label;
  std::string_view progress;
  std::string done;
};

// Builds the conversion of `operation` from its values and options; the values it takes
// are removed from the front of `parsed.positional`, which then holds the files.
bool MakeConversion(std::string_view operation, ParsedArguments& parsed, Conversion& conversion,
                    std::string& why) {
  auto& values = parsed.positional;
  // Files, or a folder instead of them.
  auto take = [&](size_t n) {
    const bool folder = parsed.folder.has_value();
    if (folder ? values.size() != n : values.size() < n + 1) {
      why = "'" + std::string(operation) + "' needs " + std::to_string(n) + " value" + (n > 1 ? "s" : "") +
            (folder ? " and no FILE with --folder" : " and at least one FILE");
      return false;
    }
    return true;
  };
  auto noOptions = [&](bool exceptAllowed, bool fromAllowed) {
    std::string_view refused = !exceptAllowed && !parsed.except.empty() ? "--except"
                               : !fromAllowed && !parsed.from.empty()   ? "--from"
                                                                        : "";
    if (!refused.empty()) why = "'" + std::string(operation) + "' takes no " + std::string(refused);
    return refused.empty();
  };
  if (operation == "kind") {
    int index = -1;
    texttools::CharKind kind;
    if (!take(1) || !noOptions(true, false)) return false;
    if (!ParseNumber(values[0], index) || !texttools::CharKindFromIndex(index, kind)) {
      why = "the kind is a number from 0 to 9";
      return false;
    }
    std::vector<std::string> exceptions, characters;
    if (!ToSjisList(parsed.except, characters, why)) return false;
    for (const std::string& chars : characters) {
      for (std::string& c : texttools::SplitSjisCharacters(chars))
        exceptions.push_back(std::move(c));
    }
    conversion = {[kind, exceptions](model::CJwwDoc& doc) {
                    return texttools::ConvertCharKind(doc, kind, exceptions);
                  },
                  "texts converted", util::SjisToUtf8(texttools::CharKindDisplayText(kind)), app::batch::kKindProgress,
                  std::string(app::batch::kKindDone)};
  } else if (operation == "spacing") {
    double spacing = 0;
    if (!take(1) || !noOptions(false, false)) return false;
    if (!ParseNumber(values[0], spacing) || !texttools::CharSpacingInRange(spacing)) {
      why = "the spacing is a number of millimetres from -" + std::to_string(int(texttools::kMaxCharSpacing)) + " to " +
            std::to_string(int(texttools::kMaxCharSpacing));
      return false;
    }
    conversion = {[spacing](model::CJwwDoc& doc) { return texttools::SetCharSpacing(doc, spacing); }, "texts set",
                  std::string(app::batch::kSpacingLabel), app::batch::kSpacingProgress, app::batch::SpacingDone(spacing)};
  } else if (operation == "font") {
    std::string font;
    std::vector<std::string> exceptions;
    if (!take(1) || !noOptions(true, false) || !ToSjis(values[0], font, why) ||
        !ToSjisList(parsed.except, exceptions, why)) {
      return false;
    }
    conversion = {[font, exceptions](model::CJwwDoc& doc) {
                    return texttools::ChangeFont(doc, font, exceptions);
                  },
                  "texts examined", std::string(app::batch::kFontLabel), app::batch::kFontProgress,
                  std::string(app::batch::kFontDone)};
  } else if (operation == "string") {
    std::string replacement;
    std::vector<std::string> strings;
    if (!take(1) || !noOptions(false, true) || !ToSjis(values[0], replacement, why) ||
        !ToSjisList(parsed.from, strings, why)) {
      return false;
    }
    if (strings.empty()) {
      why = "'string' needs at least one --from OLD";
      return false;
    }
    conversion = {[strings, replacement](model::CJwwDoc& doc) {
                    return texttools::ReplaceStrings(doc, strings, replacement);
                  },
                  "texts replaced", std::string(app::batch::kStringLabel), app::batch::kStringProgress,
                  std::string(app::batch::kStringDone)};
  } else if (operation == "word") {
    std::string word, replacement;
    if (!take(2) || !noOptions(false, false) || !ToSjis(values[0], word, why) ||
        !ToSjis(values[1], replacement, why)) {
      return false;
    }
    if (word.empty()) {
      why = "the search word is empty";
      return false;
    }
    conversion = {[word, replacement](model::CJwwDoc& doc) {
                    return texttools::ReplaceWord(doc, word, replacement);
                  },
                  "texts changed", std::string(app::batch::kWordLabel), app::batch::kWordProgress,
                  std::string(app::batch::kWordDone)};
  } else {
    why = "unknown operation '" + std::string(operation) + "'";
    return false;
  }
  values.erase(values.begin(), values.begin() + (operation == "word" ? 2 : 1));
  return true;
}

// Converts one file; false when it could not be read or written (the line says why).
bool ConvertFile(const std::filesystem::path& path, const Conversion& conversion,
                 std::string_view progress) {
  model::CJwwDoc doc;
  std::string error;
  if (!doc.ReadFile(path, &error)) {
    std::cerr << progress << "cannot read: " << error << '\n';
    return false;
  }
  int count = conversion.apply(doc);
  // A drawing nothing happened to keeps its file as it was.
  if (count == 0) {
    std::cerr << progress << "0 " << conversion.counted << ", left as it was\n";
    return true;
  }
  if (!doc.WriteFile(path, &error)) {
    std::cerr << progress << "cannot write: " << error << '\n';
    return false;
  }
  std::cerr << progress << count << ' ' << conversion.counted << ", written\n";
  return true;
}

// What the window tells the user (the status line and the boxes) goes to stderr.
util::MessageSinks StderrSinks() {
  auto line = [](std::string_view text) { std::cerr << text << '\n'; };
  return {.status = line, .message = line, .error = line};
}

// The window's batch run over the page files of `folder`, with its duplicates first when
// asked (the rule file's path on stdout).
int RunOverFolder(const Conversion& conversion, std::string_view folderArgument, bool duplicates) {
  std::error_code ec;
  const std::filesystem::path given{std::string(folderArgument)};
  // Rule files hold full paths, so the folder is taken as one.
  const std::filesystem::path folder = std::filesystem::absolute(given, ec).lexically_normal();
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    std::cerr << "planovix-cli text: " << given.string() << " is no folder\n";
    return kExitFailed;
  }
  util::ScopedMessageSinks sinks(StderrSinks());
  app::CPLANOVIXDoc doc;
  doc.RefreshPageList(folder);
  LineProgress progress;
  app::BatchRecords records;
  app::TextBatch batch(doc, progress, records);
  bool complete = true;
  if (duplicates) {
    const texttools::DuplicateOutcome made = batch.MakeDuplicates(conversion.label);
    if (!made.made) return kExitFailed;
    std::cout << made.ruleFile.string() << '\n';
    complete = made.failures.empty();
  }
  const std::optional<texttools::PassOutcome> outcome =
      batch.Run({conversion.label, std::string(conversion.progress), conversion.done, conversion.apply});
  complete = complete && outcome && outcome->failures.empty() && outcome->leftAlone.empty();
  return complete ? kExitOk : kExitFailed;
}

// Copies the duplicates a rule file lists back over their page files, as the window does.
int RunRestore(Arguments args) {
  if (args.size() != 1) return Usage("'restore' takes one RULE_FILE");
  util::ScopedMessageSinks sinks(StderrSinks());
  const texttools::RestoreOutcome outcome = texttools::RestoreFromRuleFile(std::string(args[0]));
  if (!outcome.readable) {
    std::cerr << "planovix-cli text: cannot read the rule file " << args[0] << '\n';
    return kExitFailed;
  }
  app::TellRestoreOutcome(outcome);
  return outcome.skipped == 0 && outcome.failed == 0 && outcome.notRegular.empty() ? kExitOk : kExitFailed;
}

}  // namespace

int RunText(Arguments args) {
  if (args.empty()) return Usage("which operation?");
  if (args[0] == "restore") return RunRestore(args.subspan(1));
  ParsedArguments parsed;
  Conversion conversion;
  std::string why;
  if (!Parse(args.subspan(1), parsed, why) || !MakeConversion(args[0], parsed, conversion, why)) {
    return Usage(why);
  }
  if (parsed.duplicates && !parsed.folder) return Usage("--duplicates needs --folder");
  if (parsed.folder) return RunOverFolder(conversion, *parsed.folder, parsed.duplicates);
  const auto& files = parsed.positional;
  size_t failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string progress = "[" + std::to_string(i + 1) + "/" + std::to_string(files.size()) +
                           "] " + std::string(files[i]) + ": ";
    if (!ConvertFile(std::string(files[i]), conversion, progress)) ++failed;
  }
  if (failed > 0) {
    std::cerr << "planovix-cli text: " << failed << " of " << files.size() << " files failed\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace planovix::cli
