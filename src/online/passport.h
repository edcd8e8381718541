// The Passport: the name, country, city and sex under which a desktop player stands on the
// world boards and in the chat, and the rules of its dialog's two typed fields.
#pragma once

#include <string>
#include <string_view>

#include "online/account_fields.h"

namespace tarnel {

struct Passport {
  std::string Nick = "Incognito";  // at most 12 characters
  std::string Country = "1-001";   // R-NNN
  std::string City = "Moscow";     // at most 15 characters
  char Sex = 'M';
};

enum class PassportField { Nick, City };

// As the account's nick and city, except that the nick may be yellow (local letters) too.
Lamp CheckPassportField(std::string_view text, PassportField field);

// Both fields at least yellow: the dialog's Ok, the chat's message edit, and the score window's
// "Send" when it opens.
bool PassportUsable(const Passport& passport);

// The score window's "Send": as PassportUsable on opening; once the Passport was edited from the
// window, only a green nick with a usable city. Never once the score was sent.
bool ScoreSendEnabled(const Passport& passport, bool editedFromWindow, bool sent);

}  // namespace tarnel
