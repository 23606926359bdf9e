// WindowSettings: what the window remembers between runs (QSettings), under fixed keys.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace pomvale {

class WindowSettings {
 public:
  // The user's settings of this program.
  WindowSettings();

  static constexpr int kRecentFileCount = 8;

  // The folder of the last file opened or saved; empty before the first.
  QString LastFolder() const;
  // Newest first, at most kRecentFileCount full paths, each once.
  QStringList RecentFiles() const;
  // `path` becomes the newest recent file, and its folder the last folder.
  void NoteFile(const QString& path);
  void ForgetRecentFiles();

  // Whether a save that replaces a file keeps the old one as NAME.bak; on until turned off.
  bool KeepBackups() const;
  void SetKeepBackups(bool keep);

  // The park map window's place and size as QWidget::saveGeometry gives them; empty when unknown.
  QByteArray MapGeometry() const;
  void SetMapGeometry(const QByteArray& geometry);

 private:
  QSettings settings_;
};

}  // namespace pomvale
