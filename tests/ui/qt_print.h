// Readable test failures for Qt strings.
#pragma once

#include <QString>
#include <ostream>

// Found by argument-dependent lookup, so QString is in the global namespace with it.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
