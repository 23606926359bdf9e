// The program's entry: the application, its two windows, an optional file to open, and the loop.
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QMetaObject>
#include <QStringList>

#include "ui/About.h"
#include "ui/application_icon.h"
#include "ui/main.h"
#include "ui/translations.h"
#include "version/version.h"
#include "workflow/workflow.h"

namespace {

void DescribeProgram() {
  // The title is the application's name; a display name would be appended to every caption.
  QCoreApplication::setApplicationName(QString::fromLatin1(pomvale::kApplicationTitle));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(pomvale::kVersion));
}

void AddArguments(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral("Editor for Quillstone saved games."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("A saved game (*.SV4) to open at start."),
                               QStringLiteral("[FILE]"));
}

// --help and --version need no display, so they are answered before the window system starts;
// both end the program. Anything else, including the window system's own options, is left to
// the full parse once the application exists.
void AnswerHelpOrVersion(int argc, char* argv[]) {
  const QCoreApplication core(argc, argv);
  DescribeProgram();
  QCommandLineParser parser;
  AddArguments(parser);
  static_cast<void>(parser.parse(QCoreApplication::arguments()));
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
}

}  // namespace

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv);
  QApplication application(argc, argv);
  DescribeProgram();
  QApplication::setDesktopFileName(QStringLiteral("pomvale"));
  QApplication::setWindowIcon(pomvale::ApplicationIcon());
  // The window speaks the system's language where we have a translation for it.
  pomvale::InstallTranslations(application, QLocale());

  QCommandLineParser parser;
  AddArguments(parser);
  parser.process(application);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) parser.showHelp(2);

  pomvale::TMainForm mainForm;
  pomvale::TAboutBox aboutBox(&mainForm);
  mainForm.SetAboutBox(aboutBox);
  mainForm.show();
  if (!files.isEmpty()) {
    // Opened once the loop runs, so that the window is on the screen while it decodes.
    const QString file = files.front();
    QMetaObject::invokeMethod(
        &mainForm, [&mainForm, file] { mainForm.OpenFile(file); }, Qt::QueuedConnection);
  }
  QApplication::exec();
  return 0;
}
