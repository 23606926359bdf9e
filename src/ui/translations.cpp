// Loading the translations built into the program.
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The resources live in a static library, so nothing would pull them in without this call.
static void RegisterTranslations() {
  Q_INIT_RESOURCE(translations);
}

namespace pomvale {

QString TranslationsFolder() {
  static const bool registered = (RegisterTranslations(), true);
  static_cast<void>(registered);
  return QStringLiteral(":/i18n");
}

bool InstallTranslations(QCoreApplication& application, const QLocale& locale) {
  auto* ours = new QTranslator(&application);
  const bool found =
      ours->load(locale, QStringLiteral("pomvale"), QStringLiteral("_"), TranslationsFolder());
  if (found) QCoreApplication::installTranslator(ours);
  // The file dialogs' and message boxes' own buttons; missing where Qt's translations are not
  // installed, and then those stay English.
  auto* qt = new QTranslator(&application);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  }
  return found;
}

}  // namespace pomvale
