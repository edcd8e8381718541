/*
 * Reads and writes the 35-line settings file. LoadSettings resets a Settings to its defaults,
 * keeping the passport, the addresses and the salute flags. It then reads the file through
 * FileSystem with a size cap and hands the bytes to ReadSettings. ReadSettings splits the lines
 * and fills fields in file order, stopping at the first line too short or too long for its value.
 * SettingsLines builds the same layout back from a Settings, and SaveSettings joins those lines
 * with CR LF and replaces the file as a whole. Out-of-range values are dropped on both sides: the
 * reader keeps the current value, and the writer leaves '#' in the general line.
 */
#include "ui/settings/settings.h"

#include <optional>
#include <vector>

#include "club/address_cipher.h"
#include "core/number_text.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// Longer lines count as damage: reading stops there. Generous for every value the file holds
// (the longest, an enciphered address, is twice the address).
constexpr size_t kMaxLineLength = 4096;
// Enough for 35 lines of the longest acceptable length.
constexpr size_t kMaxFileBytes = kSettingsLineCount * (kMaxLineLength + 2) + 16;

// The GIF line of the file holds one of these two bytes. Reading turns SaveGif on only when the
// line is exactly the first byte, so any other content, the second byte included, means off.
constexpr char kGifOnByte = '\xE8';
constexpr char kGifOffByte = '\xEB';

// A plain run of 1 to 9 decimal digits; nothing else is a number here.
std::optional<int> Decimal(std::string_view text) {
  // Nine digits at most keep the value below 1,000,000,000, inside a 32-bit int, so the loop
  // cannot overflow. A sign, a space or an empty text is refused.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Sets `target` when `text` is a number inside [low, high]; otherwise the setting keeps its value.
void ReadNumber(std::string_view text, int low, int high, int& target) {
  std::optional<int> value = Decimal(text);
  // Example: ReadNumber("200", 50, 150, scale) leaves scale alone, as do "1x" and an empty text.
  if (value && *value >= low && *value <= high) target = *value;
}

// Up to 35 lines. A line ends at CR LF, LF or a lone CR; text after the last line end is a line.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Stops after 35 lines, so text beyond them is never split. A final CR LF ends the loop with
  // start equal to the size, so no empty line follows it: 35 lines, each ended by CR LF, give
  // exactly 35 entries.
  while (start < bytes.size() && lines.size() < static_cast<size_t>(kSettingsLineCount)) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end. Example: "a\r\rb" gives "a", "" and "b".
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

// Positions are 1-based over the general line, and a line shorter than 20 characters sets only the
// positions it has. Most fields change only on an exact expected character, so '#' or any other
// byte keeps the value already in place. Positions 10 to 12, 14 and 15 are the exceptions: they
// become false on anything but their marker.
void ReadGeneral(std::string_view g, Settings& s) {
  auto at = [&](size_t position) { return position <= g.size() ? g[position - 1] : '\0'; };
  auto has = [&](size_t position) { return position <= g.size(); };
  if (has(1)) {
    char c = at(1);
    // '1' to '9' give 1 to 9, and 'a' to 'k' give 10 to 20. '0' or any other character leaves the
    // index as it was.
    if (c >= '1' && c <= '9') s.LanguageIndex = static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'k') s.LanguageIndex = static_cast<std::uint8_t>(10 + c - 'a');
  }
  if (has(2)) {
    switch (at(2)) {
      case '0':
        s.SoundOn = false, s.MusicOn = false;
        break;
      case '1':
        s.SoundOn = true, s.MusicOn = true;
        break;
      case '2':
        s.SoundOn = true, s.MusicOn = false;
        break;
      case '3':
        s.SoundOn = false, s.MusicOn = true;
        break;
      default:
        break;
    }
  }
  if (has(3) && at(3) == '0') s.AnimationsOn = false;
  if (has(4) && at(4) == '0') s.FlyCards = false;
  if (has(5) && at(5) == '2') s.ClubDisplay = 2;
  if (has(6) && at(6) == '1') s.NetworkMode = true;
  if (has(7) && at(7) == '0') s.OwnCursor = false;
  if (has(8) && at(8) >= '1' && at(8) <= '6') s.FlySpeed = at(8) - '0';
  if (has(9) && at(9) >= '1' && at(9) <= '5') s.WindowMode = at(9) - '0';
  if (has(10)) s.UniqueStartReported = at(10) == 'R';
  if (has(11)) s.Liked = at(11) == 'L';
  if (has(12)) s.RadioFromServer = at(12) == '0';
  // substr(12, 1) is the 13th character, the same one at(13) reads. Only 1 to 7 is accepted.
  if (has(13)) ReadNumber(g.substr(12, 1), 1, 7, s.CaptionScheme);
  if (has(14)) s.NewButtons = at(14) == '1';
  if (has(15)) s.PurpleDialogs = at(15) == '1';
  if (has(16) && at(16) >= '1' && at(16) <= '3') s.DialogDesign = at(16) - '0';
  // Applies a setting only for '0' or '1'; '#' and any other byte leave it unchanged.
  auto zeroOne = [&](size_t position, auto apply) {
    if (has(position) && (at(position) == '0' || at(position) == '1')) apply(at(position) == '1');
  };
  zeroOne(17, [&](bool on) { s.MainMenuDesign = on ? 1 : 0; });
  zeroOne(18, [&](bool on) { s.TableDesign = on ? 1 : 0; });
  zeroOne(19, [&](bool on) { s.SaluteButtons = on; });
  zeroOne(20, [&](bool on) { s.SaluteCards = on; });
}

// An address line replaces the address only when it deciphers; a damaged one keeps the address
// in force, so the club services stay reachable.
void ReadAddress(std::string_view line, std::uint16_t key, std::string& enciphered,
                 std::string& plain) {
  std::optional<std::string> deciphered = DecipherAddress(line, key);
  if (!deciphered || deciphered->empty()) return;
  // The enciphered line and its deciphered form are replaced together, so the pair always belongs
  // to the same address.
  enciphered = std::string(line);
  plain = std::move(*deciphered);
}

char Flag(bool on) {
  return on ? '1' : '0';
}

}  // namespace

// The passport strings stay empty here. Only the two addresses are filled, each with a plain copy
// derived by AddressCipher using that address's own key.
Settings::Settings() {
  BoardAddress = BuiltInBoardAddress();
  BoardAddressPlain = AddressCipher(BoardAddress, kBoardAddressKey);
  StatAddress = BuiltInStatAddress();
  StatAddressPlain = AddressCipher(StatAddress, kStatAddressKey);
}

// Builds a fresh Settings, copies into it the ten fields that must survive, then moves it over the
// caller's object. Fonts, server, background and GIF values all go back to their start values.
void SetSettingDefaults(Settings& settings) {
  Settings defaults;
  defaults.PassportNick = settings.PassportNick;
  defaults.PassportCountry = settings.PassportCountry;
  defaults.PassportCity = settings.PassportCity;
  defaults.PassportSex = settings.PassportSex;
  defaults.BoardAddress = settings.BoardAddress;
  defaults.BoardAddressPlain = settings.BoardAddressPlain;
  defaults.StatAddress = settings.StatAddress;
  defaults.StatAddressPlain = settings.StatAddressPlain;
  defaults.SaluteButtons = settings.SaluteButtons;
  defaults.SaluteCards = settings.SaluteCards;
  settings = std::move(defaults);
}

// The fresh Settings supplies only the built-in addresses, so any address read from the file
// before this call is replaced. The passport texts become the fixed values below.
void SetPassportDefaults(Settings& settings) {
  Settings fresh;
  settings.PassportNick = "Incognito";
  settings.PassportCountry = "1-001";
  settings.PassportCity = "Moscow";
  settings.PassportSex = "M";
  settings.BoardAddress = fresh.BoardAddress;
  settings.BoardAddressPlain = fresh.BoardAddressPlain;
  settings.StatAddress = fresh.StatAddress;
  settings.StatAddressPlain = fresh.StatAddressPlain;
}

bool ValidCountryCode(std::string_view code) {
  // Highest country index of each region: Europe, Asia, North America, South America, Oceania,
  // Africa.
  constexpr int kLastCountry[6] = {48, 51, 35, 14, 23, 54};
  // Example: "3-035" takes region 3, index 2 of the table, limit 35, and passes. "3-036" and
  // "7-001" fail, as does "3-0x5".
  if (code.size() != 5 || code[1] != '-' || code[0] < '1' || code[0] > '6') return false;
  std::optional<int> number = Decimal(code.substr(2));
  return number && *number <= kLastCountry[code[0] - '1'];
}

void ReadSettings(std::string_view fileBytes, Settings& s) {
  std::vector<std::string_view> lines = SplitLines(fileBytes);
  // A file of fewer than 35 lines leaves every field as the caller set it. This check also keeps
  // lines[number - 1] below in range, since no step asks for a line above 35.
  if (lines.size() < static_cast<size_t>(kSettingsLineCount)) return;
  // Each step asks for its line; an overlong line ends the reading like a short one.
  auto line = [&](int number) -> std::optional<std::string_view> {
    std::string_view text = lines[number - 1];
    if (text.size() > kMaxLineLength) return std::nullopt;
    return text;
  };
  // Line `number` with at least `minimum` characters, or nothing (the chain stops).
  auto atLeast = [&](int number, size_t minimum) -> std::optional<std::string_view> {
    std::optional<std::string_view> text = line(number);
    if (!text || text->size() < minimum) return std::nullopt;
    return text;
  };

  // Steps run in file order and each returns on a missing value. A cut-off value therefore stops
  // every later step, and the fields after it keep what they held.
  auto general = line(2);
  if (!general) return;
  ReadGeneral(*general, s);

  auto cards = line(4);
  if (!cards) return;
  ReadNumber(*cards, 0, 47, s.CardDesign);

  auto decks = atLeast(6, 3);
  if (!decks) return;
  // Requiring at least 3 characters keeps (*decks)[2] in range. Example: "051" gives BackSet 5 and
  // AlwaysOneBack true.
  ReadNumber(decks->substr(0, 2), 0, 12, s.BackSet);
  s.AlwaysOneBack = (*decks)[2] == '1';

  auto rules = line(8);
  if (!rules) return;
  // An empty rules line, or any first character but '1', gives 6 cards.
  s.HandSizeOption = !rules->empty() && (*rules)[0] == '1' ? 10 : 6;

  for (int i = 0; i < kUserFontCount; ++i) {
    auto name = atLeast(10 + i, 2);
    if (!name) return;
    s.Fonts.Slots[i].Family = std::string(*name);
  }
  for (int i = 0; i < kUserFontCount; ++i) {
    auto scale = atLeast(14 + i, 1);
    if (!scale) return;
    ReadNumber(*scale, 50, 150, s.Fonts.Slots[i].Scale);
  }

  auto address = line(19);
  if (!atLeast(18, 1) || !address) return;
  s.ServerAddress = std::string(*address);
  auto port = atLeast(20, 1);
  if (!port) return;
  // A port no socket can use keeps the default, as other bad values do; the player dialog and
  // the network game count on a number here.
  if (ParsePort(*port)) s.ServerPort = std::string(*port);

  auto background = atLeast(22, 1);
  if (!atLeast(21, 1) || !background) return;
  // The index comes from the first two digits and the colour from the third. Example: "020" gives
  // index 2 and colour 0, and "103" gives index 10 and colour 3. A two-character line sets only
  // the index.
  ReadNumber(background->substr(0, 2), 0, 10, s.BackgroundIndex);
  if (background->size() >= 3) ReadNumber(background->substr(2, 1), 0, 6, s.BackgroundColour);

  auto name = atLeast(24, 1);
  if (!atLeast(23, 1) || !name) return;
  s.LastTypedName = std::string(*name);
  SetPassportDefaults(s);

  auto board = atLeast(26, 1);
  if (!board) return;
  ReadAddress(*board, kBoardAddressKey, s.BoardAddress, s.BoardAddressPlain);

  auto nick = atLeast(27, 1);
  if (!nick) return;
  // A longer nick is cut to 12 bytes rather than refused; the city below is cut to 15 bytes the
  // same way.
  s.PassportNick = std::string(nick->substr(0, 12));

  auto country = line(28);
  // Any length but 5 stops the reading. A 5-byte code that fails ValidCountryCode keeps the
  // default "1-001", and reading goes on.
  if (!country || country->size() != 5) return;
  if (ValidCountryCode(*country)) s.PassportCountry = std::string(*country);

  auto city = atLeast(29, 1);
  if (!city) return;
  s.PassportCity = std::string(city->substr(0, 15));

  auto sex = atLeast(30, 1);
  if (!sex) return;
  // Only a leading 'W' gives "W"; any other first byte gives "M".
  s.PassportSex = (*sex)[0] == 'W' ? "W" : "M";

  auto stat = line(31);
  if (!stat) return;
  ReadAddress(*stat, kStatAddressKey, s.StatAddress, s.StatAddressPlain);

  auto gif = line(33);
  if (!gif) return;
  s.SaveGif = *gif == std::string_view(&kGifOnByte, 1);
  auto source = line(34);
  if (!source) return;
  ReadNumber(*source, 1, 2, s.GifSource);
  auto delay = line(35);
  if (!delay) return;
  ReadNumber(*delay, 10, 5000, s.GifDelay);
}

std::array<std::string, kSettingsLineCount> SettingsLines(const Settings& s) {
  // Positions that get no character below keep '#', which ReadGeneral ignores there, so an
  // out-of-range value reads back as the default. Example: FlySpeed 0 writes '#' at position 8,
  // and reading leaves FlySpeed at 4.
  std::string g(20, '#');
  // An index above 20 keeps '#', so after defaults it reads back as 0.
  if (s.LanguageIndex <= 9)
    g[0] = static_cast<char>('0' + s.LanguageIndex);
  else if (s.LanguageIndex <= 20)
    g[0] = static_cast<char>('a' + s.LanguageIndex - 10);
  g[1] = s.SoundOn ? (s.MusicOn ? '1' : '2') : (s.MusicOn ? '3' : '0');
  g[2] = Flag(s.AnimationsOn);
  g[3] = Flag(s.FlyCards);
  if (s.ClubDisplay == 1 || s.ClubDisplay == 2) g[4] = static_cast<char>('0' + s.ClubDisplay);
  g[5] = Flag(s.NetworkMode);
  g[6] = Flag(s.OwnCursor);
  if (s.FlySpeed >= 1 && s.FlySpeed <= 6) g[7] = static_cast<char>('0' + s.FlySpeed);
  if (s.WindowMode >= 1 && s.WindowMode <= 5) g[8] = static_cast<char>('0' + s.WindowMode);
  g[9] = s.UniqueStartReported ? 'R' : '#';
  g[10] = s.Liked ? 'L' : '#';
  // The mapping is inverted: a true RadioFromServer writes '0', matching the reader, which sets it
  // true on '0'.
  g[11] = s.RadioFromServer ? '0' : '1';
  if (s.CaptionScheme >= 0) g[12] = std::to_string(s.CaptionScheme)[0];
  g[13] = Flag(s.NewButtons);
  g[14] = Flag(s.PurpleDialogs);
  if (s.DialogDesign >= 1 && s.DialogDesign <= 3) g[15] = static_cast<char>('0' + s.DialogDesign);
  if (s.MainMenuDesign == 0 || s.MainMenuDesign == 1) g[16] = Flag(s.MainMenuDesign == 1);
  if (s.TableDesign == 0 || s.TableDesign == 1) g[17] = Flag(s.TableDesign == 1);
  g[18] = Flag(s.SaluteButtons);
  g[19] = Flag(s.SaluteCards);

  std::string decks = std::to_string(s.BackSet);
  // Two digits for the back set, then the flag. Example: BackSet 5 with AlwaysOneBack true gives
  // "051".
  if (decks.size() < 2) decks.insert(0, "0");
  decks += Flag(s.AlwaysOneBack);

  std::string rules(6, '#');
  rules[0] = s.HandSizeOption == 10 ? '1' : '0';

  std::string background = std::to_string(s.BackgroundIndex) + std::to_string(s.BackgroundColour);
  // Pads to three characters only when both numbers are one digit. Example: index 2 and colour 0
  // give "20", then "020"; index 10 and colour 3 give "103", unchanged.
  if (background.size() == 2) background.insert(0, "0");

  // Headings are written here, but the reader only checks some of them for being non-empty. The
  // order must match the line numbers ReadSettings asks for.
  return {"<# General>",
          g,
          "<# Cards>",
          std::to_string(s.CardDesign),
          "<# Decks>",
          decks,
          "<# Individual>",
          rules,
          "<# Fonts>",
          s.Fonts[UserFont::Large].Family,
          s.Fonts[UserFont::Small].Family,
          s.Fonts[UserFont::Special1].Family,
          s.Fonts[UserFont::Special2].Family,
          std::to_string(s.Fonts[UserFont::Large].Scale),
          std::to_string(s.Fonts[UserFont::Small].Scale),
          std::to_string(s.Fonts[UserFont::Special1].Scale),
          std::to_string(s.Fonts[UserFont::Special2].Scale),
          "<# IP & Port>",
          s.ServerAddress,
          s.ServerPort,
          "<# Background>",
          background,
          "<# Name Of Player>",
          s.LastTypedName,
          "<# World Top Ten>",
          s.BoardAddress,
          s.PassportNick,
          s.PassportCountry,
          s.PassportCity,
          s.PassportSex,
          s.StatAddress,
          "<# Save Games as GIF>",
          std::string(1, s.SaveGif ? kGifOnByte : kGifOffByte),
          std::to_string(s.GifSource),
          std::to_string(s.GifDelay)};
}

std::string SettingsFileBytes(const Settings& settings) {
  std::string bytes;
  // Every line, the last included, gets CR LF, so SplitLines sees exactly 35 lines and no empty
  // 36th.
  for (const std::string& line : SettingsLines(settings)) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::filesystem::path SettingsPath(const std::filesystem::path& programFolder) {
  return programFolder / SettingsFileName;
}

void LoadSettings(FileSystem& fs, const std::filesystem::path& file, Settings& settings) {
  // Defaults come first, so a missing, unreadable or short file still leaves a complete set of
  // values.
  SetSettingDefaults(settings);
  // Lines after the 35th are never read, so a longer file is read from its start. A FIFO or a
  // device under the name is refused, never waited on.
  FileRead read = fs.ReadFile(file, kMaxFileBytes, Oversize::kKeepStart);
  // A failed read is tried once more before the defaults are kept.
  if (!read) read = fs.ReadFile(file, kMaxFileBytes, Oversize::kKeepStart);
  if (!read) return;
  ReadSettings(read.Bytes, settings);
}

void LoadSettings(const std::filesystem::path& file, Settings& settings) {
  LoadSettings(RealFileSystem(), file, settings);
}

SaveSettingsResult SaveSettings(FileSystem& fs, const std::filesystem::path& file,
                                const Settings& settings, const SaveSettingsContext& context) {
  // The temporary music file is removed first, whatever the outcome, even when saving is skipped.
  if (!context.TemporaryMusicFile.empty()) fs.RemoveFile(context.TemporaryMusicFile);
  // An empty function counts as no failure.
  if (context.ClubFileCheckFailed && context.ClubFileCheckFailed()) {
    return {SaveSettingsOutcome::kSkipped, rows::kNone};
  }
  const std::string bytes = SettingsFileBytes(settings);
  // Two attempts are made; only after the second failure does the caller get the row to show.
  if (fs.ReplaceFile(file, bytes) || fs.ReplaceFile(file, bytes)) {
    return {SaveSettingsOutcome::kSaved, rows::kNone};
  }
  return {SaveSettingsOutcome::kFailed, rows::kCantSaveOptions};
}

SaveSettingsResult SaveSettings(const std::filesystem::path& file, const Settings& settings,
                                const SaveSettingsContext& context) {
  return SaveSettings(RealFileSystem(), file, settings, context);
}

}  // namespace tarnel
