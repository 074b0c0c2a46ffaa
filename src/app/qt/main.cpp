// planovix: the window. The only argument is a drawing to open; without one, or when it cannot
// be opened, the window starts with a new drawing.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QStringList>

#include "app/qt/app_icons.h"
#include "app/qt/main_frame.h"
#include "platform/qt/font_mapping.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("RODEVIR"));
  QApplication::setApplicationName(QStringLiteral("PLANOVIX"));
  QApplication::setApplicationVersion(QStringLiteral(PLANOVIX_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("planovix"));
  QApplication::setWindowIcon(planovix::app::qt::AppIcon());
  // Drawings name Windows' Japanese faces; they are mapped to the IPA fonts here.
  planovix::platform::InstallJapaneseFontMapping();

  // The program speaks Japanese; Qt's own buttons and file dialogs should too.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  planovix::app::qt::CMainFrame frame;
  QStringList args = QApplication::arguments();
  frame.StartWith(args.size() > 1 ? args.at(1) : QString());
  frame.show();
  return QApplication::exec();
}
