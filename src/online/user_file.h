// The user file "QelUser.qel": the remembered log-in, shared by all the maker's games installed
// side by side, so it lies in the folder above the program folder. Three CR LF lines: the header
// "Qel User File", the nick, the password enciphered. The password is never stored in plain.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarnel {

inline constexpr char kUserFileName[] = "QelUser.qel";
inline constexpr char kUserFileHeader[] = "Qel User File";
inline constexpr std::uint16_t kUserPasswordKey = 0x3E6B;

// The folder above `programFolder` (a trailing separator does not count as a level), joined
// with the file name.
std::filesystem::path UserFilePath(const std::filesystem::path& programFolder);

// Printable text without spaces, "#", "$" or line breaks, read back to the same password.
std::string EncipherPassword(std::string_view pw);
// The password; "" when the text is not an enciphered password.
std::string DecipherPassword(std::string_view pwc);

// The password as the automatic log-in sends it: every space, "#" and "$" becomes "-".
std::string PasswordForLogIn(std::string_view pw);

enum class UserFileStatus {
  Read,
  Missing,
  Unreadable,  // a folder, no permission, too long, an I/O error
  Damaged,     // not three lines with the header first, or a password that does not decipher
};

struct UserFileContent {
  UserFileStatus Status = UserFileStatus::Missing;
  std::string Nick;
  std::string PwC;
  bool Ok() const { return Status == UserFileStatus::Read; }
};

// The file's bytes: Read or Damaged.
UserFileContent ParseUserFile(std::string_view bytes);
UserFileContent ReadUserFile(FileSystem& files, const std::filesystem::path& path);
// Whole-file replacement: a failed write leaves the old file as it was.
bool SaveUserFile(FileSystem& files, const std::filesystem::path& path, std::string_view nick,
                  std::string_view pwc);
// True when the file is gone afterwards (a missing file counts).
bool DeleteUserFile(FileSystem& files, const std::filesystem::path& path);

}  // namespace tarnel
