// Backup names and the message of a backup that could not be kept.
#include "workflow/backup.h"

namespace pomvale {

std::string BackupPathFor(const std::string& path) {
  return path + ".bak";
}

std::string CannotKeepBackupMessage(const std::string& path, const std::string& reason) {
  std::string message = "Cannot keep the replaced file as " + BackupPathFor(path);
  if (!reason.empty()) message += ": " + reason;
  return message;
}

std::string SavedWithoutBackupMessage(const std::string& path, const std::string& reason) {
  std::string message =
      "Saved " + path + ", but cannot keep the replaced file as " + BackupPathFor(path);
  if (!reason.empty()) message += ": " + reason;
  return message;
}

}  // namespace pomvale
