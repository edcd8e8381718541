// The four typed texts of an account (nick, city, password, e-mail): the lamp beside each edit,
// the characters each edit lets through as they are typed, and the sex choice. Texts are
// Windows-1251 bytes, as they are stored and sent.
#pragma once

#include <string_view>

namespace tarnel {

enum class Lamp { Red = 1, Yellow = 2, Green = 3 };

// Kind 0 checks one typed character, without the length rules.
enum class AccountField { TypedChar = 0, Nick = 1, City = 2, Password = 3, EMail = 4 };

inline constexpr int kNickMaxLength = 12;
inline constexpr int kPasswordMaxLength = 12;
inline constexpr int kCityMaxLength = 15;
inline constexpr int kEMailMaxLength = 30;

// The edit's maximum input length (TypedChar: 1).
int MaxLength(AccountField field);

// Red: invalid; yellow: acceptable only with local (Cyrillic) letters, which only a city may be;
// green: valid.
Lamp CheckAccountField(std::string_view text, AccountField field);

inline constexpr char kBackspace = '\b';

// Whether the edit takes the typed character: nick and city refuse what is red on its own,
// password and e-mail refuse local letters too. Backspace always passes.
bool AcceptsTyped(AccountField field, char typed);

// The sex choice: row 174 "Male" gives "M", row 175 "Female" gives "W".
enum class SexChoice { Male, Female };
char SexLetter(SexChoice choice);
SexChoice SexChoiceOf(char letter);  // anything but "W" is male

}  // namespace tarnel
