// WindowsFileSystem: whole-file reads and replacement through a flushed temporary and one rename.
#include "workflow/windows_file_system.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Its ReplaceFile macro would rename our member to ReplaceFileW.
#undef ReplaceFile

#include <random>
#include <utility>

#include "workflow/windows_text.h"

namespace pomvale {

namespace {

constexpr DWORD kReadChunk = 1 << 16;
// WriteFile takes a 32-bit count; a save is far smaller, but the loop must not truncate one.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
constexpr int kTemporaryNameTries = 100;
// Leaves room for the dot and the random suffix within the usual 255-character name limit.
constexpr std::size_t kLongestStem = 200;
// Reasons for refusals of our own, where the system has no sentence or a misleading one.
constexpr char kIsFolder[] = "Is a folder.";
constexpr char kIsReadOnly[] = "Is read-only.";
constexpr char kNotAFile[] = "Is a device or a pipe, not a file.";
// What a replaced file passes on to its successor; read-only is refused before any of this.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Owns a handle and closes it once.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // False when closing fails, which can mean that written data never reached the disk.
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The folder part of `path` ("" for a bare name), with its last separator, and the name part.
void SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& name) {
  const std::size_t separator = path.find_last_of(L"\\/:");
  if (separator == std::wstring::npos) {
    folder.clear();
    name = path;
  } else {
    folder = path.substr(0, separator + 1);
    name = path.substr(separator + 1);
  }
}

// A symbolic link is saved through: the file it names is the one replaced.
std::wstring ResolveTarget(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) return path;
  std::wstring resolved(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return path;
    if (length < resolved.size()) {
      resolved.resize(length);
      return resolved;
    }
    resolved.resize(length);
  }
}

std::uint64_t Combine(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

// Creates a new file of its own in `folder` whose name starts with `stem`, open for writing.
HANDLE CreateTemporary(const std::wstring& folder, const std::wstring& stem,
                       std::wstring& temporaryPath) {
  static constexpr wchar_t kLetters[] =
      L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) / sizeof(wchar_t) - 2);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::wstring candidate = folder + stem + L".";
    for (int i = 0; i < 6; ++i) candidate += kLetters[pick(source)];
    const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      temporaryPath = std::move(candidate);
      return file;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t chunk =
        bytes.size() - done < kLargestWrite ? bytes.size() - done : kLargestWrite;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) {
      return false;
    }
    // A write that makes no progress would loop for ever; treat it as a full disk.
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

// Has the system delete the open file when its handle closes, or no longer. Marked while it is
// written, a temporary goes with the process even when that is killed.
bool MarkForDeletion(HANDLE file, bool deleteOnClose) {
  FILE_DISPOSITION_INFO info{};
  info.DeleteFile = deleteOnClose ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &info, sizeof info) != 0;
}

// Gives the new file the attributes and creation time of the file it is about to replace.
bool TakeOver(HANDLE file, const WIN32_FILE_ATTRIBUTE_DATA& old) {
  FILE_BASIC_INFO info{};
  info.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
  info.CreationTime.HighPart = static_cast<LONG>(old.ftCreationTime.dwHighDateTime);
  // Zero leaves the attributes as they are.
  info.FileAttributes = old.dwFileAttributes & kKeptAttributes;
  return SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

}  // namespace

bool WindowsFileSystem::Fail(unsigned long code) {
  lastFailure_ = SystemReason(code);
  return false;
}

bool WindowsFileSystem::Refuse(const char* reason) {
  lastFailure_ = reason;
  return false;
}

std::optional<std::uint64_t> WindowsFileSystem::FileSize(const std::string& path) {
  lastFailure_.clear();
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!wide || !GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return Combine(data.nFileSizeHigh, data.nFileSizeLow);
}

bool WindowsFileSystem::ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  lastFailure_.clear();
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide || wide->empty()) return Fail(ERROR_INVALID_NAME);
  // Others may go on reading, writing or renaming it; we only take a snapshot.
  Handle file(CreateFileW(
      wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.Valid()) {
    // Windows refuses to open a folder as "access denied", which would send the player looking
    // at permissions.
    const DWORD failure = GetLastError();
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return Refuse(kIsFolder);
    }
    return Fail(failure);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return Refuse(kNotAFile);
  if (!GetFileInformationByHandle(file.Get(), &info)) return Fail(GetLastError());
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Refuse(kIsFolder);

  std::vector<std::uint8_t> content;
  content.reserve(static_cast<std::size_t>(Combine(info.nFileSizeHigh, info.nFileSizeLow)));
  std::size_t used = 0;
  for (;;) {
    content.resize(used + kReadChunk);
    DWORD got = 0;
    if (!ReadFile(file.Get(), content.data() + used, kReadChunk, &got, nullptr)) {
      return Fail(GetLastError());
    }
    if (got == 0) break;
    used += got;
  }
  content.resize(used);
  bytes = std::move(content);
  return true;
}

bool WindowsFileSystem::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  lastFailure_.clear();
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide || wide->empty()) return Fail(ERROR_INVALID_NAME);
  const std::wstring target = ResolveTarget(*wide);

  WIN32_FILE_ATTRIBUTE_DATA old{};
  const bool exists = GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &old) != 0;
  if (exists) {
    if ((old.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Refuse(kIsFolder);
    if ((old.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return Refuse(kIsReadOnly);
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return Fail(GetLastError());
  }

  std::wstring folder;
  std::wstring name;
  SplitPath(target, folder, name);
  if (name.empty()) return Fail(ERROR_INVALID_NAME);

  std::wstring temporaryPath;
  Handle file(CreateTemporary(folder, L"." + name.substr(0, kLongestStem), temporaryPath));
  if (!file.Valid()) return Fail(GetLastError());
  // A file system without the mark still gets the temporary removed on every failure below.
  const bool marked = MarkForDeletion(file.Get(), true);
  bool sound = WriteAll(file.Get(), bytes);
  if (sound && exists) sound = TakeOver(file.Get(), old);
  if (sound) sound = FlushFileBuffers(file.Get()) != 0;
  // Only from here to the rename can a killed process leave the temporary behind.
  if (sound && marked) sound = MarkForDeletion(file.Get(), false);
  DWORD failure = sound ? ERROR_SUCCESS : GetLastError();
  if (!file.Close() && sound) {
    sound = false;
    failure = GetLastError();
  }
  if (sound && !MoveFileExW(temporaryPath.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    sound = false;
    failure = GetLastError();
  }
  if (!sound) {
    DeleteFileW(temporaryPath.c_str());
    return Fail(failure);
  }
  return true;
}

FileSystem& LocalFileSystem() {
  static WindowsFileSystem files;
  return files;
}

}  // namespace pomvale
