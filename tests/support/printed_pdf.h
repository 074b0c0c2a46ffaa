#pragma once
// The printer of the printing tests: the CUPS queue "PDF" of cups-pdf, whose jobs land as PDF
// files in ~/PDF/ named after the job's title.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace planovix::test {

inline constexpr char kPdfQueue[] = "PDF";

// Whether the scheduler runs and has the queue.
bool PdfQueueReady();

#define PLANOVIX_REQUIRE_PDF_QUEUE()                                                      \
  do {                                                                                    \
    if (!::planovix::test::PdfQueueReady())                                               \
      GTEST_SKIP() << "the CUPS queue PDF is absent (no cupsd or no cups-pdf); "          \
                      "scripts/cups-pdf-queue.sh start sets it up";                       \
  } while (0)

// A job title no other test run uses, from letters, digits and underscores only (cups-pdf
// keeps those in the file name).
std::string UniqueJobTitle(const std::string& stem);

// Waits, at most `limit`, for the PDF of the job titled `title` to be complete in ~/PDF/;
// empty when it did not come.
std::filesystem::path WaitForJobPdf(const std::string& title,
                                    std::chrono::seconds limit = std::chrono::seconds(60));

}  // namespace planovix::test
