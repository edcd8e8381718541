/*
 * FieldCheck passes every check through Checked, so the first empty result records its field's
 * name. RatingValue and KeyOf stand alone: one checks a rating's shape, the other finds a game key
 * among the field names.
 */
#include "form_checks.h"

#include <algorithm>
#include <cstdint>

#include "club/club_wire.h"

namespace tarnel::server {
namespace {

std::optional<std::string> AsWord(std::string text, std::size_t max) {
  // The limit applies to the raw bytes before any replacement, so "a b" becomes "a_b", and an
  // empty text becomes "#".
  if (text.size() > max) return std::nullopt;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == '$' || c == '*' || c == '~')
      c = '_';
  return text.empty() ? "#" : text;
}

bool IsGameKey(std::string_view key) {
  // A game key is 1 to 20 lowercase ASCII letters; digits, capitals and underscores are refused.
  if (key.empty() || key.size() > 20) return false;
  return std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::optional<std::string> FieldCheck::Name(std::string_view field, AccountField kind) {
  const std::string* v = form_.Find(field);
  const bool good = v && CheckAccountField(*v, kind) != Lamp::Red;
  return Checked(field, good ? std::optional<std::string>(*v) : std::nullopt);
}

std::optional<std::string> FieldCheck::Word(std::string_view field, std::size_t max,
                                            bool required) {
  const std::string* v = form_.Find(field);
  if (!v) return Checked(field, required ? std::nullopt : std::optional<std::string>("#"));
  return Checked(field, AsWord(*v, max));
}

std::optional<std::string> FieldCheck::Word(std::string_view field, std::string value,
                                            std::size_t max) {
  return Checked(field, AsWord(std::move(value), max));
}

std::optional<long long> FieldCheck::Int(std::string_view field, long long min, long long max) {
  const std::string* v = form_.Find(field);
  std::optional<std::int32_t> n = v ? ParseClubInt(*v) : std::nullopt;
  if (!n || *n < min || *n > max) return Checked(field, std::optional<long long>());
  return static_cast<long long>(*n);
}

const std::string* FieldCheck::Text(std::string_view field, std::size_t max) {
  const std::string* v = form_.Find(field);
  return Checked(field, v && v->size() <= max ? v : nullptr);
}

std::optional<double> FieldCheck::Rating(std::string_view field) {
  return Checked(field, RatingValue(form_.Find(field)));
}

void FieldCheck::Fail(std::string_view field) {
  // Only the first failure is kept, so Refusal names the earliest field that failed, not the last
  // one.
  if (!wrong_) wrong_ = std::string(field);
}

std::optional<double> RatingValue(const std::string* text) {
  if (!text || text->empty() || text->size() > 32) return std::nullopt;
  std::string_view t = *text;
  // The sign is stripped and the rest is split at the first '.' or ','. "-3,5" passes, while "3.",
  // ".5" and "1e4" fail. The whole text, sign included, then goes to ReadClubDecimal.
  if (t.front() == '-') t.remove_prefix(1);
  std::size_t point = t.find_first_of(".,");
  std::string_view whole = t.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : t.substr(point + 1);
  auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(fraction) ||
      (point != std::string_view::npos && fraction.empty()))
    return std::nullopt;
  return ReadClubDecimal(*text);
}

std::optional<std::string> KeyOf(const FormFields& form, std::string_view suffix) {
  for (const auto& [name, value] : form.Entries) {
    // Entries are scanned in order and the first suitable name wins. A name that is just the
    // suffix, or whose prefix is not a game key, is skipped.
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      std::string key = name.substr(0, name.size() - suffix.size());
      if (IsGameKey(key)) return key;
    }
  }
  return std::nullopt;
}

}  // namespace tarnel::server
