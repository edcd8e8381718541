/*
 * Finds, reads, checks, writes and deletes the user file that stores a remembered log-in.
 * ReadUserFile turns a failed read into Missing or Unreadable; any bytes it gets go to
 * ParseUserFile, which starts from Damaged and reaches Read only when every check passes.
 * SaveUserFile writes the header, the nick and the enciphered password as three CR LF lines in one
 * whole-file replacement. All file access goes through the FileSystem the caller passes in.
 */
#include "online/user_file.h"

#include <vector>

#include "club/address_cipher.h"

namespace tarnel {
namespace {

// Header, nick and a password of at most twelve characters need far less.
constexpr std::size_t kMaxUserFile = 4096;
// Longest nick ParseUserFile accepts, in bytes; a longer second line makes the file Damaged.
constexpr std::size_t kMaxNick = 64;

}  // namespace

std::filesystem::path UserFilePath(const std::filesystem::path& programFolder) {
  std::filesystem::path folder = programFolder;
  // With a trailing separator the last element is empty, so it is dropped first: "C:/Games/Qel/"
  // becomes "C:/Games/Qel", and the result is then "C:/Games/QelUser.qel".
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder.parent_path() / kUserFileName;
}

std::string EncipherPassword(std::string_view pw) {
  return EncipherAddress(pw, kUserPasswordKey);
}

std::string DecipherPassword(std::string_view pwc) {
  return AddressCipher(pwc, kUserPasswordKey);
}

std::string PasswordForLogIn(std::string_view pw) {
  std::string sent(pw);
  // For example, "a b#c$" is sent as "a-b-c-"; the stored password itself is left unchanged.
  for (char& c : sent)
    if (c == ' ' || c == '#' || c == '$') c = '-';
  return sent;
}

UserFileContent ParseUserFile(std::string_view bytes) {
  UserFileContent content;
  content.Status = UserFileStatus::Damaged;
  std::vector<std::string> lines;
  std::string_view rest = bytes;
  // At most four lines are split off. Only the first three are used, so text after the third line
  // does not make the file Damaged.
  while (!rest.empty() && lines.size() < 4) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Stripping a trailing CR lets files with LF line ends parse the same way as files with CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // A last line with no line break ends the loop, because rest becomes empty.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  if (lines.size() < 3 || lines[0] != kUserFileHeader) return content;
  const std::string& nick = lines[1];
  const std::string& pwc = lines[2];
  // The nick must have 1 to 64 bytes, and the third line must decipher with the password key;
  // otherwise the Damaged status set above is returned.
  if (nick.empty() || nick.size() > kMaxNick || !DecipherAddress(pwc, kUserPasswordKey))
    return content;
  content.Status = UserFileStatus::Read;
  content.Nick = nick;
  content.PwC = pwc;
  return content;
}

UserFileContent ReadUserFile(FileSystem& files, const std::filesystem::path& path) {
  UserFileContent content;
  // A file larger than 4096 bytes is refused rather than cut short, so it ends up as Unreadable.
  FileRead read = files.ReadFile(path, kMaxUserFile, Oversize::kRefuse);
  if (!read) {
    content.Status =
        read.Error == FileError::kMissing ? UserFileStatus::Missing : UserFileStatus::Unreadable;
    return content;
  }
  return ParseUserFile(read.Bytes);
}

bool SaveUserFile(FileSystem& files, const std::filesystem::path& path, std::string_view nick,
                  std::string_view pwc) {
  // A line break would shift the lines and damage the file for every game that shares it.
  if (nick.find_first_of("\r\n") != std::string_view::npos ||
      pwc.find_first_of("\r\n") != std::string_view::npos)
    return false;
  std::string text = std::string(kUserFileHeader) + "\r\n";
  text.append(nick).append("\r\n").append(pwc).append("\r\n");
  return files.ReplaceFile(path, text).Ok();
}

bool DeleteUserFile(FileSystem& files, const std::filesystem::path& path) {
  files.RemoveFile(path);
  // Success is judged by the file being absent afterwards, not by RemoveFile, so a file that was
  // already missing also gives true.
  return !files.Exists(path);
}

}  // namespace tarnel
