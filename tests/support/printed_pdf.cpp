/*
 * Finds the PDF that a print job leaves in the user's folder. A test checks the queue, prints
 * under a title made unique here, then waits for a file whose name begins with that title. The
 * title is the only link between job and file, so the same string must go to the printer and to
 * the wait.
 */
#include "support/printed_pdf.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace planovix::test {

bool PdfQueueReady() {
  const std::string command = std::string("lpstat -p ") + kPdfQueue + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The process id separates test programs running at once and the atomic counter separates jobs
// within one: stem "plan" in process 4711 gives plan_4711_1, then plan_4711_2.
std::string UniqueJobTitle(const std::string& stem) {
  static std::atomic<int> counter{0};
  return stem + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

std::filesystem::path WaitForJobPdf(const std::string& title, std::chrono::seconds limit) {
  const char* home = std::getenv("HOME");
  if (!home) return {};
  const std::filesystem::path folder = std::filesystem::path(home) / "PDF";
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::filesystem::path found;
  std::uintmax_t lastSize = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    // A folder that does not exist yet only sets ec and yields no entries, so the wait goes on.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      // The title, then what cups-pdf adds after it (never a letter or digit).
      const std::string name = entry.path().filename().string();
      // The character after the title keeps plan_4711_1 from matching plan_4711_12.pdf, while
      // plan_4711_1.pdf passes.
      if (name.rfind(title, 0) == 0 && name.size() > title.size() &&
          !std::isalnum(static_cast<unsigned char>(name[title.size()])) && entry.path().extension() == ".pdf") {
        found = entry.path();
      }
    }
    if (!found.empty()) {
      // cups-pdf writes the file in place: it is complete once its size holds and it ends as a
      // PDF does.
      const std::uintmax_t size = std::filesystem::file_size(found, ec);
      // Needs two polls in a row with the same size, so a file is accepted on its second sighting
      // at the earliest.
      if (!ec && size > 0 && size == lastSize) {
        if (FILE* f = std::fopen(found.c_str(), "rb")) {
          char tail[64] = {};
          // Reads at most the last 63 bytes; the minimum keeps the seek from going before the
          // start of a shorter file.
          std::fseek(f, -static_cast<long>(std::min<std::uintmax_t>(size, sizeof tail - 1)), SEEK_END);
          const size_t n = std::fread(tail, 1, sizeof tail - 1, f);
          std::fclose(f);
          if (std::string(tail, n).find("%%EOF") != std::string::npos) return found;
        }
      }
      lastSize = size;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return {};
}

}  // namespace planovix::test
