// The program's entry: the application, its two windows, an optional file to open, and the loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QMetaObject>
#include <QStringList>

#include "ui/About.h"
#include "ui/application_icon.h"
#include "ui/main.h"
#include "workflow/workflow.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The title is the application's name; a display name would be appended to every caption.
  QApplication::setApplicationName(QString::fromLatin1(pomvale::kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("pomvale"));
  QApplication::setApplicationVersion(QStringLiteral("2.00"));
  QApplication::setWindowIcon(pomvale::ApplicationIcon());

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Editor for Quillstone saved games."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("A saved game (*.SV4) to open at start."),
                               QStringLiteral("[FILE]"));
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
