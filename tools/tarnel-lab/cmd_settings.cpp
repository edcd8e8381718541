// settings: print a "Tarnel.ini" as the program reads it, or write one from the defaults.
#include <functional>
#include <iostream>
#include <optional>
#include <variant>
#include <vector>

#include "club/address_cipher.h"
#include "command.h"
#include "core/cp1251.h"
#include "core/number_text.h"
#include "ui/settings/settings.h"

namespace tarnel::lab {
namespace {

// A setting stored as an int in Settings. It is accepted only when it lies in Low..High inclusive,
// which SetValue checks through Number.
struct IntField {
  int Settings::*Member;
  int Low, High;
};
struct TextField {
  std::string Settings::*Member;
  // Compared against the length after conversion to CP1251, where each character is one byte. For
  // example, a 13-character PassportNick is refused against a limit of 12.
  size_t MaxLength;  // characters; 0 for no limit
};
// An address the file holds enciphered. Plain is what this tool prints and accepts. Enciphered is
// recomputed from Plain with Key each time the setting is set, so the two never drift apart here.
struct AddressField {
  std::string Settings::*Enciphered;
  std::string Settings::*Plain;
  std::uint16_t Key;
};
// A tag with no data: the value lives in Settings::LanguageIndex, a uint8_t, so it has no member
// pointer of its own.
struct LanguageField {};
// The network game's port, kept as text as the file holds it.
struct PortField {};
// One of the four fonts: its family, or its scale (percent, 50-150).
struct FontField {
  UserFont Font;
  bool Scale;
};
using Field = std::variant<bool Settings::*, IntField, TextField, AddressField, LanguageField,
                           PortField, FontField>;

// Pairs the key as it appears in the file with the variant alternative that decides how the value
// is printed and checked.
struct NamedField {
  const char* Name;
  Field Kind;
};

// Show prints the settings in this order. Write finds a row by exact, case-sensitive name. Adding
// a setting means adding a row here, and the alternative chosen for it picks its validation in
// SetValue and its text in ValueText.
const NamedField kFields[] = {
    {"LanguageIndex", LanguageField{}},
    {"SoundOn", &Settings::SoundOn},
    {"MusicOn", &Settings::MusicOn},
    {"AnimationsOn", &Settings::AnimationsOn},
    {"FlyCards", &Settings::FlyCards},
    {"ClubDisplay", IntField{&Settings::ClubDisplay, 1, 2}},
    {"NetworkMode", &Settings::NetworkMode},
    {"OwnCursor", &Settings::OwnCursor},
    {"FlySpeed", IntField{&Settings::FlySpeed, 1, 6}},
    {"WindowMode", IntField{&Settings::WindowMode, 1, 5}},
    {"UniqueStartReported", &Settings::UniqueStartReported},
    {"Liked", &Settings::Liked},
    {"RadioFromServer", &Settings::RadioFromServer},
    {"CaptionScheme", IntField{&Settings::CaptionScheme, 1, 7}},
    {"NewButtons", &Settings::NewButtons},
    {"PurpleDialogs", &Settings::PurpleDialogs},
    {"DialogDesign", IntField{&Settings::DialogDesign, 1, 3}},
    {"MainMenuDesign", IntField{&Settings::MainMenuDesign, 0, 1}},
    {"TableDesign", IntField{&Settings::TableDesign, 0, 1}},
    {"SaluteButtons", &Settings::SaluteButtons},
    {"SaluteCards", &Settings::SaluteCards},
    {"CardDesign", IntField{&Settings::CardDesign, 0, 47}},
    {"BackSet", IntField{&Settings::BackSet, 0, 12}},
    {"AlwaysOneBack", &Settings::AlwaysOneBack},
    {"HandSizeOption", IntField{&Settings::HandSizeOption, 6, 10}},
    {"LargeFont", FontField{UserFont::Large, false}},
    {"SmallFont", FontField{UserFont::Small, false}},
    {"SpecialFont1", FontField{UserFont::Special1, false}},
    {"SpecialFont2", FontField{UserFont::Special2, false}},
    {"LargeFontScale", FontField{UserFont::Large, true}},
    {"SmallFontScale", FontField{UserFont::Small, true}},
    {"SpecialFont1Scale", FontField{UserFont::Special1, true}},
    {"SpecialFont2Scale", FontField{UserFont::Special2, true}},
    {"ServerAddress", TextField{&Settings::ServerAddress, 0}},
    {"ServerPort", PortField{}},
    {"BackgroundIndex", IntField{&Settings::BackgroundIndex, 0, 10}},
    {"BackgroundColour", IntField{&Settings::BackgroundColour, 0, 6}},
    {"LastTypedName", TextField{&Settings::LastTypedName, 0}},
    {"BoardAddress",
     AddressField{&Settings::BoardAddress, &Settings::BoardAddressPlain, kBoardAddressKey}},
    {"PassportNick", TextField{&Settings::PassportNick, 12}},
    {"PassportCountry", TextField{&Settings::PassportCountry, 5}},
    {"PassportCity", TextField{&Settings::PassportCity, 15}},
    {"PassportSex", TextField{&Settings::PassportSex, 1}},
    {"StatAddress",
     AddressField{&Settings::StatAddress, &Settings::StatAddressPlain, kStatAddressKey}},
    {"SaveGif", &Settings::SaveGif},
    {"GifSource", IntField{&Settings::GifSource, 1, 2}},
    {"GifDelay", IntField{&Settings::GifDelay, 10, 5000}},
};

// Merges several lambdas into one callable so std::visit calls the lambda whose parameter matches
// the variant's active alternative. The guide below lets Overload{...} be written without template
// arguments.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Renders a field as text, without its name. Flags give 0/1, CP1251 text is converted to UTF-8 for
// the terminal, an address shows its plain form, and the port is returned exactly as stored.
std::string ValueText(const Settings& s, const Field& field) {
  return std::visit(Overload{
                        [&](bool Settings::*flag) { return std::string(s.*flag ? "1" : "0"); },
                        [&](const IntField& f) { return std::to_string(s.*(f.Member)); },
                        [&](const TextField& f) { return Cp1251ToUtf8(s.*(f.Member)); },
                        [&](const AddressField& f) { return Cp1251ToUtf8(s.*(f.Plain)); },
                        [&](const LanguageField&) { return std::to_string(s.LanguageIndex); },
                        [&](const PortField&) { return s.ServerPort; },
                        [&](const FontField& f) {
                          const FontSlot& slot = s.Fonts[f.Font];
                          return f.Scale ? std::to_string(slot.Scale) : Cp1251ToUtf8(slot.Family);
                        },
                    },
                    field);
}

// Any non-digit character fails before parsing, so "+5", " 5" and "-1" are refused. A parsed value
// outside low..high also fails; for example, Number("7", 1, 6) gives nullopt.
std::optional<int> Number(const std::string& text, int low, int high) {
  if (text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::optional<int> value = ParseInteger<int>(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// Sets the field from UTF-8 `text`; returns an error message or "".
std::string SetValue(Settings& s, const Field& field, const std::string& text) {
  // The file is read line by line, so a line break inside a value would split it into another
  // line; it is refused for every kind of field.
  if (text.find_first_of("\r\n") != std::string::npos) return "a value cannot hold a line break";
  return std::visit(Overload{
                        [&](bool Settings::*flag) -> std::string {
                          // Only the exact texts "0" and "1" are accepted; "true" or "01" are
                          // refused.
                          if (text != "0" && text != "1") return "a flag is 0 or 1";
                          s.*flag = text == "1";
                          return "";
                        },
                        [&](const IntField& f) -> std::string {
                          std::optional<int> value = Number(text, f.Low, f.High);
                          // HandSizeOption's row allows 6..10, but only the two ends are accepted.
                          // "8" passes Number and is still refused with "6 or 10", and an
                          // out-of-range value gets the same message.
                          bool hand = f.Member == &Settings::HandSizeOption;
                          if (!value || (hand && *value != 6 && *value != 10)) {
                            return hand ? "6 or 10"
                                        : "a number from " + std::to_string(f.Low) + " to " +
                                              std::to_string(f.High);
                          }
                          s.*(f.Member) = *value;
                          return "";
                        },
                        [&](const TextField& f) -> std::string {
                          std::string bytes = Utf8ToCp1251(text);
                          if (f.MaxLength && bytes.size() > f.MaxLength) {
                            return "at most " + std::to_string(f.MaxLength) + " characters";
                          }
                          if (f.Member == &Settings::PassportCountry && !ValidCountryCode(bytes)) {
                            return "a country code R-NNN";
                          }
                          // The sex must be exactly "M" or "W", matched case-sensitively; "m" is
                          // refused.
                          if (f.Member == &Settings::PassportSex && bytes != "M" && bytes != "W")
                            return "M or W";
                          s.*(f.Member) = bytes;
                          return "";
                        },
                        [&](const AddressField& f) -> std::string {
                          // Plain must be assigned before the next step, which enciphers the
                          // stored plain bytes rather than the UTF-8 input.
                          if (text.empty()) return "an address cannot be empty";
                          s.*(f.Plain) = Utf8ToCp1251(text);
                          s.*(f.Enciphered) = EncipherAddress(s.*(f.Plain), f.Key);
                          return "";
                        },
                        [&](const LanguageField&) -> std::string {
                          // The range 0..20 fits in uint8_t, so the cast below cannot wrap.
                          std::optional<int> value = Number(text, 0, 20);
                          if (!value) return "a number from 0 to 20";
                          s.LanguageIndex = static_cast<std::uint8_t>(*value);
                          return "";
                        },
                        [&](const PortField&) -> std::string {
                          // ParsePort only validates the text. The text itself is stored as given,
                          // not a number rebuilt from it.
                          if (!ParsePort(text)) return "a port number from 1 to 65535";
                          s.ServerPort = text;
                          return "";
                        },
                        [&](const FontField& f) -> std::string {
                          // A font family accepts any text, even one letter. Whether the program
                          // can read such a value back is checked later by CheckReadBack, not
                          // here.
                          FontSlot& slot = s.Fonts[f.Font];
                          if (!f.Scale) {
                            slot.Family = Utf8ToCp1251(text);
                            return "";
                          }
                          std::optional<int> value = Number(text, 50, 150);
                          if (!value) return "a number from 50 to 150";
                          slot.Scale = *value;
                          return "";
                        },
                    },
                    field);
}

// Prints every row of kFields, in table order, as Name=value lines in the same form Write accepts.
// It always returns 0.
int Show(const std::string& file, std::ostream& out) {
  Settings s;
  LoadSettings(file, s);
  for (const NamedField& f : kFields)
    out << f.Name << "=" << ValueText(s, f.Kind) << "\n";
  return 0;
}

// The program reads a file line by line and stops at the first line it cannot take, keeping the
// defaults from there on (a one-letter font name, an empty name before the passport). A value
// that would not come back so is refused here, naming the setting, rather than written and lost.
void CheckReadBack(const Settings& written, const std::vector<const NamedField*>& given) {
  // Builds the bytes the file would hold with SettingsFileBytes, parses them into a fresh
  // Settings, and compares only the fields named on the command line. For example, if SmallFont=A
  // comes back as the default family, the first mismatch throws "SmallFont=A would not be read
  // back (the program reads SmallFont=...)".
  Settings read;
  ReadSettings(SettingsFileBytes(written), read);
  for (const NamedField* field : given) {
    const std::string meant = ValueText(written, field->Kind);
    const std::string back = ValueText(read, field->Kind);
    if (back != meant) {
      throw UsageError{std::string(field->Name) + "=" + meant +
                       " would not be read back (the program reads " + field->Name + "=" + back +
                       ")"};
    }
  }
}

// Starts from the defaults, applies each pair in order (a later pair for the same name overwrites
// an earlier one), then checks the read-back before saving. A bad pair or a failed check throws
// before SaveSettings, so the file is left as it was. A failed save returns 1.
int Write(const std::string& file, const Args& pairs, std::ostream& out, std::ostream& err) {
  // The passport a typed name brings, so a file with a name reads through to its last line.
  Settings s;
  // This must come before the pairs, so passport values given on the command line override these
  // defaults.
  SetPassportDefaults(s);
  std::vector<const NamedField*> given;
  for (const std::string& pair : pairs) {
    // The split is at the first '=', so a value may itself contain '='. "Name=" passes an empty
    // value, which each field kind then judges.
    size_t eq = pair.find('=');
    if (eq == std::string::npos) throw UsageError{"expected Name=value, not '" + pair + "'"};
    std::string name = pair.substr(0, eq);
    const NamedField* field = nullptr;
    // The search does not stop at the first match, so the last row with this name wins; the table
    // has no duplicate names.
    for (const NamedField& f : kFields) {
      if (name == f.Name) field = &f;
    }
    if (!field) throw UsageError{"unknown setting '" + name + "'"};
    std::string problem = SetValue(s, field->Kind, pair.substr(eq + 1));
    if (!problem.empty()) throw UsageError{name + ": " + problem};
    given.push_back(field);
  }
  // The check runs on the settings in memory, so nothing reaches the disk unless every given value
  // survives a reread.
  CheckReadBack(s, given);
  SaveSettingsResult result = SaveSettings(file, s);
  if (result.Outcome != SaveSettingsOutcome::kSaved) {
    err << "cannot write " << file << "\n";
    return 1;
  }
  out << "wrote " << file << "\n";
  return 0;
}

int RunSettings(const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 0, "show FILE or write FILE");
  const std::string& file = Positional(args, 1, "a settings file");
  // "show" takes exactly the action and the file; any extra argument falls through to the usage
  // error. "write" passes everything after the file as pairs, and with none it writes the
  // defaults.
  if (action == "show" && args.size() == 2) return Show(file, out);
  if (action == "write") return Write(file, Args(args.begin() + 2, args.end()), out, err);
  throw UsageError{"expected 'show FILE' or 'write FILE [Name=value ...]'"};
}

// A namespace-scope object: it registers the command under "settings" with its usage line when the
// program starts.
Registrar settings("settings", "settings show FILE | settings write FILE [Name=value ...]",
                   RunSettings);

}  // namespace
}  // namespace tarnel::lab
