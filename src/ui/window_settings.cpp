// The window's remembered settings.
#include "ui/window_settings.h"

#include <QFileInfo>

#include "workflow/workflow.h"

namespace pomvale {

namespace {

// Keeps each remembered value under its own key in one QSettings store, where a missing key reads
// as empty or as the default given, and changing a key here loses sight of what was saved under
// it.
constexpr char kLastFolderKey[] = "files/lastFolder";
constexpr char kRecentFilesKey[] = "files/recent";
constexpr char kMapGeometryKey[] = "parkMap/geometry";
constexpr char kKeepBackupsKey[] = "files/keepBackups";

}  // namespace

WindowSettings::WindowSettings()
    : settings_(QString::fromLatin1(kApplicationTitle), QString::fromLatin1(kApplicationTitle)) {}

QString WindowSettings::LastFolder() const {
  return settings_.value(kLastFolderKey).toString();
}

QStringList WindowSettings::RecentFiles() const {
  QStringList files = settings_.value(kRecentFilesKey).toStringList();
  // The first of several equal entries stays, which is the newest.
  files.removeDuplicates();
  while (files.size() > kRecentFileCount) files.removeLast();
  return files;
}

void WindowSettings::NoteFile(const QString& path) {
  QStringList files = RecentFiles();
  // Removed before it is prepended, so a known path moves to the front instead of appearing twice;
  // a new one added to a full list of 8 pushes out the oldest.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFileCount) files.removeLast();
  settings_.setValue(kRecentFilesKey, files);
  settings_.setValue(kLastFolderKey, QFileInfo(path).absolutePath());
}

void WindowSettings::ForgetRecentFiles() {
  // The last folder has its own key and stays.
  settings_.remove(kRecentFilesKey);
}

bool WindowSettings::KeepBackups() const {
  return settings_.value(kKeepBackupsKey, true).toBool();
}

void WindowSettings::SetKeepBackups(bool keep) {
  settings_.setValue(kKeepBackupsKey, keep);
}

QByteArray WindowSettings::MapGeometry() const {
  return settings_.value(kMapGeometryKey).toByteArray();
}

void WindowSettings::SetMapGeometry(const QByteArray& geometry) {
  settings_.setValue(kMapGeometryKey, geometry);
}

}  // namespace pomvale
