// The widget tests run the real window without a display (the offscreen platform), with the
// settings and the data folder in a folder of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string home = std::filesystem::temp_directory_path() / ("planovix-app-tests-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  setenv("PLANOVIX_HOME", home.c_str(), 1);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("RODEVIR"));
  QApplication::setApplicationName(QStringLiteral("PLANOVIX"));
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return result;
}
