#include "online/passport.h"

namespace tarnel {

Lamp CheckPassportField(std::string_view text, PassportField field) {
  if (field == PassportField::Nick && text.size() > kNickMaxLength) return Lamp::Red;
  // The city's rule allows local letters; a nick of at most 12 characters fits its length.
  return CheckAccountField(text, AccountField::City);
}

bool PassportUsable(const Passport& p) {
  return CheckPassportField(p.Nick, PassportField::Nick) != Lamp::Red &&
         CheckPassportField(p.City, PassportField::City) != Lamp::Red;
}

bool ScoreSendEnabled(const Passport& p, bool editedFromWindow, bool sent) {
  // One cycle's score goes to the board once.
  if (sent) return false;
  if (!editedFromWindow) return PassportUsable(p);
  return CheckPassportField(p.Nick, PassportField::Nick) == Lamp::Green &&
         CheckPassportField(p.City, PassportField::City) != Lamp::Red;
}

}  // namespace tarnel
