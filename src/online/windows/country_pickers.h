// What the account window and the Passport share: the region and country lists (the country list
// with its flags) and the typing filter of the nick and city edits.
#pragma once

#include <QFont>
#include <QString>
#include <QValidator>
#include <string_view>

#include "online/account_fields.h"
#include "platform/resource_library.h"

class QComboBox;
class QWidget;

namespace tarnel {

// Lets through what the field's typing filter accepts, one typed character at a time: local
// letters only where they are allowed, nothing Windows-1251 cannot hold. Pasted text passes the
// same test, character by character.
class TypingFilter : public QValidator {
 public:
  TypingFilter(AccountField field, QObject* parent) : QValidator(parent), field_(field) {}
  State validate(QString& input, int& position) const override;

 private:
  AccountField field_;
};

// The two lists, children of `parent`. The owner places them, connects their
// currentIndexChanged and calls Show after every choice it stores.
class CountryPickers {
 public:
  CountryPickers(QWidget& parent, ResourceLocator locator, int languageIndex,
                 const QString& styleSheet, const QFont& font);

  QComboBox* Region() const { return region_; }
  QComboBox* Country() const { return country_; }
  // Both lists on the place `code` names (Europe's "Unknown" for a code that names none); the
  // country list is filled with that region's countries. Emits no user choice: Filling() is
  // true meanwhile, and the owner's handlers ignore what they see then.
  void Show(std::string_view code);
  bool Filling() const { return filling_; }

 private:
  ResourceLocator locator_;
  QComboBox* region_ = nullptr;
  QComboBox* country_ = nullptr;
  bool filling_ = false;
};

}  // namespace tarnel
