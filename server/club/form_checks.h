// A request's fields read the way the program sends them. Every check gives the value, or nothing
// and remembers the field as the request's first wrong one, so the refusal can name it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "form_body.h"
#include "online/account_fields.h"
#include "script_reply.h"

namespace tarnel::server {

class FieldCheck {
 public:
  explicit FieldCheck(const FormFields& form) : form_(form) {}

  // A nick, password, city or e-mail that the account window's lamp does not show red: a nick
  // with a Cyrillic letter beside a Latin one of the same look is refused.
  std::optional<std::string> Name(std::string_view field, AccountField kind);
  // A text that travels inside a space-separated record, at most `max` bytes: control
  // characters, spaces and the record marks "$", "*", "~" become "_", an empty text "#". A
  // missing field that is not `required` reads as "#".
  std::optional<std::string> Word(std::string_view field, std::size_t max, bool required = true);
  // The same for a value the request carries in some other shape (`field` names it).
  std::optional<std::string> Word(std::string_view field, std::string value, std::size_t max);
  // A 32-bit number as the client writes it, within [min, max].
  std::optional<long long> Int(std::string_view field, long long min, long long max);
  // A text taken as it is, at most `max` bytes.
  const std::string* Text(std::string_view field, std::size_t max = std::string::npos);
  // A rating (see RatingValue).
  std::optional<double> Rating(std::string_view field);

  // Marks `field` wrong by a rule of the request's own.
  void Fail(std::string_view field);

  bool Passed() const { return !wrong_; }
  // The refusal naming the first wrong field.
  ScriptReply Refusal() const { return Refused(wrong_.value_or("")); }

 private:
  template <class T>
  T Checked(std::string_view field, T value) {
    if (!value) Fail(field);
    return value;
  }

  const FormFields& form_;
  std::optional<std::string> wrong_;
};

// A rating as the program sends it: sign, digits, one point; the client's own reader is more
// lenient ("1e400" would read as 1.4), the server is not.
std::optional<double> RatingValue(const std::string* text);

// The game key of a request whose field `suffix` carries it ("crdtarnelbest" -> "crdtarnel").
std::optional<std::string> KeyOf(const FormFields& form, std::string_view suffix);

}  // namespace tarnel::server
