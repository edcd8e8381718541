// The address slots of the club services and the service directory that may replace three of
// them at start-up. Slots hold enciphered addresses (plain only for the radio list and the music
// folder); the board and statistics addresses also keep a deciphered copy.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarnel {

// Keys of the slot groups beyond the four of address_cipher.h reuse those four.
inline constexpr std::uint16_t kPhotoAddressKey = 0x5A3C;       // with the directory
inline constexpr std::uint16_t kNewsAddressKey = 0x5A3C;        // with the directory
inline constexpr std::uint16_t kTournamentAddressKey = 0x71E9;  // with the account script

struct ClubAddresses {
  std::string DirectoryAddress;
  std::string AccountAddress;
  std::string StatAddress;
  std::string StatAddressPlain;
  std::string BoardAddress;
  std::string BoardAddressPlain;
  std::string PhotoAddress;  // web folder, ends with "/"
  std::string PhotoUpload;   // ftp://user:password@host:port/folder/
  std::string TournamentAddress;
  std::string NewsAddress;
  std::string RadioListAddress;  // plain
  std::string MusicAddress;      // plain, ends with "/"
  bool BoardsEnabled = true;
  bool ChatEnabled = true;
  // "NewsTarnel5.3" of the directory, as it stands (empty when absent).
  std::string Announcement;
};

// The plain base address of the built-in club server ("http://host:port"), a build option.
std::string BuiltInClubServer();
// Every slot at its built-in value.
ClubAddresses BuiltInClubAddresses();
// Every slot as the built-in configuration sets it for the club server at `base`
// ("http://host:port"): what the built-in values are for BuiltInClubServer().
ClubAddresses ClubAddressesFor(const std::string& base);
// The built-in account address, enciphered (the directory read starts from it).
std::string BuiltInAccountAddress();

// A GET that yields the document, or nothing on any failure.
using ClubGetter = std::function<std::optional<std::string>(const std::string& plainAddress)>;

// Reads the service directory into the slots, once at start-up: boards and chat flags and the
// board address, then the statistics address, then the account address, each from its own GET of
// the same document. A failed GET leaves the slots as they were, except that the account address
// goes back to `builtInAccountAddress` (the configured server's, for a tool pointed elsewhere).
void ReadServiceDirectory(ClubAddresses& addresses, const ClubGetter& get,
                          const std::string& builtInAccountAddress = BuiltInAccountAddress());

}  // namespace tarnel
