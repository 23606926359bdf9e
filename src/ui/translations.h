// The window's translations: ours and Qt's own, for the language the system asks for.
#pragma once

#include <QString>

class QCoreApplication;
class QLocale;

namespace pomvale {

// The folder of our built-in translations ("pomvale_de.qm", ...), ready to be loaded from.
QString TranslationsFolder();

// Installs into `application` our translation for `locale` (German for a German locale; none,
// and so English, for any language we have no translation for) and Qt's own for its standard
// dialogs. Returns whether ours was found.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace pomvale
