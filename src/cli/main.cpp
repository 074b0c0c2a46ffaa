// planovix-cli: the drawing tools of PLANOVIX for scripts and the command line.
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "util/messages.h"

namespace {

using planovix::cli::Arguments;

// One row of the command table, serving both the dispatch in main and the two listings. The views
// point at string literals, so a row owns nothing and stays valid for the whole run.
struct Command {
  // Compared whole and case-sensitively with the first argument. Names must differ between rows,
  // since the first match wins and a second row of the same name would never run.
  std::string_view name;
  // Printed after "planovix-cli " in the usage list and alone as the heading of the command's
  // help, so it starts with the command's name but leaves out the program's.
  std::string_view usage;
  // PrintHelp indents only the first line, by six spaces; every further line must bring the same
  // six spaces after its newline, or the block loses its left edge.
  std::string_view help;
  // Receives the arguments after the command's name, possibly none, and its result becomes the
  // exit code of the process.
  int (*run)(Arguments);
};

// The table's order is the order of both listings. A new command needs a row here and its function
// declared in commands.h; main and the printing functions need no change. The rows inside the
// #ifdef exist only in builds that define PLANOVIX_CLI_RENDER. In other builds their names are
// missing from the listings, typing one ends as an unknown command, and nothing here refers to
// their functions, so the program links without them.
constexpr Command kCommands[] = {
    {"info", "info FILE",
     "Reads a JWW drawing or JWS figure file and prints one JSON object: format, version,\n"
     "      entity and block definition counts, objects per class at every depth, paper, memo.\n"
     "      For a JWF environment file (.jwf) it prints the records in file order instead:\n"
     "      {\"format\":\"jwf\",\"records\":[{\"key\":K,\"value\":V,\"items\":[...]},...]}.",
     planovix::cli::RunInfo},
    {"convert", "convert IN OUT.jww|OUT.dxf",
     "Reads a JWW drawing of any version and writes it as a version 600 drawing, or as a DXF\n"
     "      drawing in millimetres when OUT ends in .dxf; what DXF cannot carry is named on\n"
     "      stderr and the exit status is then 1, the file still written.",
     planovix::cli::RunConvert},
    {"eval", "eval TEXT",
     "Evaluates TEXT as a typed number field does (operators, functions, units, annotations)\n"
     "      and prints the value; text it cannot evaluate gives 0.",
     planovix::cli::RunEval},
    {"palette", "palette",
     "Prints the colour palette drawing uses (built-in entries overridden by the palette file\n"
     "      of the data folder): index, name and COLORREF in decimal, tab-separated.",
     planovix::cli::RunPalette},
    {"text", "text OPERATION VALUES [OPTIONS] FILE...",
     "Converts the texts of each drawing and writes it back in place, replacing the file\n"
     "      only once the new one is complete; a line per file on stderr. Values are UTF-8.\n"
     "        text kind N [--except CHARS] FILE...  character kinds, CHARS left alone: 0/1\n"
     "          digits full->half/half->full, 2/3 katakana, 4/5 Latin letters, 6/7 symbols,\n"
     "          8 hiragana->katakana, 9 katakana->hiragana\n"
     "        text spacing MM FILE...  one character spacing in millimetres\n"
     "        text font NEW [--except FONT]... FILE...  the font NEW, but where it is FONT\n"
     "        text string NEW --from OLD [--from OLD]... FILE...  whole strings OLD by NEW\n"
     "        text word SEARCH REPLACEMENT FILE...  every SEARCH inside the strings\n"
     "      string and word leave the texts of hidden layers alone; a drawing with nothing to\n"
     "      change is left as it was. Exit 1 when any file failed (the others are still done).\n"
     "      With --folder DIR instead of FILEs the operation runs over every page file (*.jww)\n"
     "      of DIR as the window's batch run does, with the same messages on stderr; with\n"
     "      --duplicates the page files are first copied into a new folder DIR/PLNV<time> with\n"
     "      a rule file, whose path is printed on stdout. Only regular files lying in DIR are\n"
     "      read and written: links, pipes, devices and folders are left alone and named.\n"
     "        text restore RULE_FILE  copies the duplicates of a rule file back over the page\n"
     "          files; lines naming files elsewhere are skipped and counted.\n"
     "      Exit 1 when any file failed or was skipped.",
     planovix::cli::RunText},
    {"merge", "merge DRAWING.jww FIGURE.jws OUT.jww [--at X,Y]",
     "Merges the figure file into the drawing at the drawing's edit base point (or at X,Y),\n"
     "      its block definitions numbered past the drawing's own, and writes OUT.jww. A figure\n"
     "      that is damaged or refers to blocks it does not define is refused (exit 1).",
     planovix::cli::RunMerge},
#ifdef PLANOVIX_CLI_RENDER
    {"render", "render IN OUT [--dpi N] [--scale S] [--origin X,Y] [--color | --screen] [--markers]",
     "Draws a JWW drawing on its own paper, as printed: OUT's extension picks the output\n"
     "      (.png/.jpg/.bmp image at N dots per inch, default 150; .pdf or .svg vector print;\n"
     "      .emf enhanced metafile). The printed area is centred on X,Y (default 0,0) and is\n"
     "      the paper divided by S (default 1). Lines and texts print black on white, as\n"
     "      printing does by default; --color prints the palette's colours on white, --screen\n"
     "      gives the window's look (its background and colours) for previews. --markers adds\n"
     "      block positions.",
     planovix::cli::RunRender},
    {"album", "album FOLDER --template TEMPLATE.jww [--cover COVER.jww] [--no-names] [--no-dates]",
     "Makes the album pages of a folder of photographs (*.jpg) with the texts of their FIM\n"
     "      files: TEMPLATE001.jww, TEMPLATE002.jww, ... in FOLDER, and with --cover the cover\n"
     "      as COVER.jww. A bare template name is looked up in the data folder's TempFiles/\n"
     "      (TempCover/ for the cover), which the shipped templates fill on first use\n"
     "      (album2p.jww, album3p.jww, cover.jww). The number placeholder shows the file name\n"
     "      too unless --no-names; --no-dates leaves the date empty. Photographs that cannot be\n"
     "      read are left out and named on stderr. The files written are printed on stdout.",
     planovix::cli::RunAlbum},
    {"print", "print DRAWING.jww... [--printer NAME] [--raster] [--color] [--scale S] [--paper P [--portrait]]",
     "Prints each drawing as one job on the CUPS queue NAME (default: the default queue) at\n"
     "      the resolution the queue is set to: vector pages, or --raster pages, black or\n"
     "      --color, on the queue's paper or on paper P (A0-A5, B4, B5 of JIS, Letter, Legal;\n"
     "      lying as drawings do, or --portrait), within the printer's printable area,\n"
     "      centred on the drawing's print base point at its print scale or at S (0.25-2),\n"
     "      with the header and footer texts of HFText.txt in the data folder. Exit 1 when\n"
     "      any drawing could not be read or printed (the others are still printed).",
     planovix::cli::RunPrint},
    {"thumbnail", "thumbnail IN.jww OUT.png [--size N]",
     "Draws the drawing's whole paper as the window shows it (its background and colours)\n"
     "      into a PNG picture N pixels on its long side (16-4096, default 256), for the\n"
     "      previews of file managers. A drawing that cannot be read writes nothing (exit 1);\n"
     "      one that takes over 3 s to draw is shown as far as it got (said on stderr).",
     planovix::cli::RunThumbnail},
#endif
};

// The caller picks the stream: stderr when the list answers a mistake, stdout when it is part of
// the help that was asked for. The seven leading spaces match the width of "usage: ", so the lines
// stand under each other.
void PrintUsage(std::ostream& out) {
  out << "usage: planovix-cli COMMAND [ARGS]\n";
  for (const Command& c : kCommands) out << "       planovix-cli " << c.usage << '\n';
  out << "       planovix-cli --help\n";
}

// Goes to stdout throughout, so the help can be piped into a pager or a file.
void PrintHelp() {
  std::cout << "planovix-cli: Jw_cad drawings from the command line.\n\n";
  PrintUsage(std::cout);
  std::cout << "\ncommands:\n";
  for (const Command& c : kCommands) std::cout << "  " << c.usage << "\n      " << c.help << "\n";
  // These meanings repeat the kExit constants of commands.h by hand; a change there has to be made
  // in this text too.
  std::cout << "\nexit status: 0 done, 1 the file could not be read or written (the reason is\n"
               "printed on stderr), 2 bad usage.\n";
}

}  // namespace

// The sinks are installed before any command runs and last until main returns. A command that
// wants status lines shown as well installs its own sinks for its run, as text does for --folder
// and restore.
int main(int argc, char** argv) {
  // Boxes the window would show become lines on stderr; status reports are not shown.
  planovix::util::ScopedMessageSinks sinks({
      .status = [](std::string_view) {},
      .message = [](std::string_view text) { std::cerr << text << '\n'; },
      .error = [](std::string_view text) { std::cerr << text << '\n'; },
  });
  // Leaves out the program's name. The views point into argv, which outlives main's work, so no
  // argument is copied.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // Must come before the first look at args[0]. A bare call counts as bad usage: the list goes to
  // stderr and stdout stays empty for a script reading it.
  if (args.empty()) {
    PrintUsage(std::cerr);
    return planovix::cli::kExitUsage;
  }
  // Tested ahead of the table, so a command named "help" could not be reached. Only the first word
  // counts; a later --help is handed to the command like its other arguments.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return planovix::cli::kExitOk;
  }
  for (const Command& c : kCommands) {
    if (c.name == args[0]) {
      // The span looks into args, which lives until the command returns. For "planovix-cli text
      // kind 0 a.jww" the command sees "kind", "0" and "a.jww"; for "planovix-cli text" it sees an
      // empty span and has to check for that itself.
      return c.run(Arguments(args).subspan(1));
    }
  }
  // Reached only when no row matched, because a match returns from inside the loop. The wrong word
  // is named before the list, and the exit code is the one for bad usage, so a script can tell a
  // mistyped command from work that failed.
  std::cerr << "planovix-cli: unknown command '" << args[0] << "'\n";
  PrintUsage(std::cerr);
  return planovix::cli::kExitUsage;
}
