/*
 * Checks account texts byte by byte as Windows-1251. IsAllowed admits ASCII letters and digits,
 * the punctuation !(),-.@_ and the local letters, and LengthBroken applies each field's length
 * limits. CheckAccountField combines both into a lamp. AcceptsTyped reuses the same check on one
 * character with the TypedChar kind, which skips the length rules.
 */
#include "online/account_fields.h"

#include <cstring>

namespace tarnel {
namespace {

bool IsLocalLetter(unsigned char c) {
  return c >= 0xC0 || c == 0xA8 || c == 0xB8;  // А..я, Ё, ё
}

bool IsAllowed(unsigned char c) {
  // The c != 0 test keeps strchr from matching the string's own terminator, which would otherwise
  // admit a zero byte.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("!(),-.@_", c) != nullptr) || IsLocalLetter(c);
}

bool LengthBroken(std::size_t length, AccountField field) {
  if (field == AccountField::TypedChar) return false;
  // A single character is too short for every field, so a one-letter nick is red. A password also
  // needs at least 4: "abc" is red, "abcd" passes.
  if (length == 1) return true;
  switch (field) {
    case AccountField::Nick:
      return length > kNickMaxLength;
    case AccountField::City:
      return length > kCityMaxLength;
    case AccountField::Password:
      return length > kPasswordMaxLength || length < 4;
    case AccountField::EMail:
      return length > kEMailMaxLength;
    case AccountField::TypedChar:
      break;
  }
  return false;
}

}  // namespace

int MaxLength(AccountField field) {
  switch (field) {
    case AccountField::Nick:
      return kNickMaxLength;
    case AccountField::City:
      return kCityMaxLength;
    case AccountField::Password:
      return kPasswordMaxLength;
    case AccountField::EMail:
      return kEMailMaxLength;
    case AccountField::TypedChar:
      break;
  }
  return 1;
}

Lamp CheckAccountField(std::string_view text, AccountField field) {
  if (text.empty() || LengthBroken(text.size(), field)) return Lamp::Red;
  Lamp lamp = Lamp::Green;
  for (unsigned char c : text) {
    if (!IsAllowed(c)) return Lamp::Red;
    if (IsLocalLetter(c)) lamp = Lamp::Yellow;
  }
  // Local letters leave the lamp yellow only for City and TypedChar. In a nick, password or e-mail
  // they make it red.
  if (lamp == Lamp::Yellow && field != AccountField::City && field != AccountField::TypedChar)
    return Lamp::Red;
  if (field == AccountField::EMail) {
    // Only the first '@' is checked: "a@b" passes, while "@b" and "a@" are red.
    std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || at == text.size() - 1) return Lamp::Red;
  }
  return lamp;
}

bool AcceptsTyped(AccountField field, char typed) {
  // Backspace passes before the check, which would refuse it as a control byte.
  if (typed == kBackspace) return true;
  Lamp lamp = CheckAccountField(std::string_view(&typed, 1), AccountField::TypedChar);
  // A typed local letter is yellow on its own, so this refuses it for password and e-mail, while
  // nick and city take it.
  if (field == AccountField::Password || field == AccountField::EMail) return lamp == Lamp::Green;
  return lamp != Lamp::Red;
}

char SexLetter(SexChoice choice) {
  return choice == SexChoice::Female ? 'W' : 'M';
}

SexChoice SexChoiceOf(char letter) {
  return letter == 'W' ? SexChoice::Female : SexChoice::Male;
}

}  // namespace tarnel
