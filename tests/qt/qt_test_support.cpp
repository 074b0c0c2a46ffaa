/*
 * Finds installed programs on the search path and runs one to its end, handing back its merged
 * output, its exit code and whether it ended normally.
 */
#include "qt/qt_test_support.h"

#include <QProcess>
#include <QStandardPaths>

namespace planovix::test {

QString FindProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

ProgramResult RunProgram(const QString& program, const QStringList& args, const std::filesystem::path& workingDir) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!workingDir.empty()) process.setWorkingDirectory(QString::fromStdString(workingDir.string()));
  process.start(program, args);
  ProgramResult result;
  // A bound, not a measure: an office suite's first start can take a minute.
  if (!process.waitForStarted() || !process.waitForFinished(300000)) {
    // Killing and then waiting ends the process before its output is read; ran stays false and
    // exitCode -1 after a failed start or a timeout.
    process.kill();
    process.waitForFinished();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
  }
  // A crash leaves ran false, so callers check it along with exitCode.
  result.ran = process.exitStatus() == QProcess::NormalExit;
  result.exitCode = process.exitCode();
  result.output = QString::fromLocal8Bit(process.readAll());
  return result;
}

}  // namespace planovix::test
