// Backups of replaced saves: where a save keeps the file it replaces, and what it says if it
// cannot.
#pragma once

#include <string>

namespace pomvale {

// The same path with ".bak" added: "Park 1.SV4" is kept as "Park 1.SV4.bak".
std::string BackupPathFor(const std::string& path);

// "Cannot keep the replaced file as <backup>", then ": <reason>" when there is one.
std::string CannotKeepBackupMessage(const std::string& path, const std::string& reason);

// For a save that reached the disk when its backup could not be written afterwards: "Saved
// <path>, but cannot keep the replaced file as <backup>", then ": <reason>" when there is one.
std::string SavedWithoutBackupMessage(const std::string& path, const std::string& reason);

}  // namespace pomvale
