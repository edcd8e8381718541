/*
 * Provides the region and country combo boxes and the character filter for the account edits.
 * CountryPickers creates both lists as children of the given parent. Show refills the country list
 * for the region named by a code and selects both entries, keeping filling_ set the whole time so
 * the owner's index-changed handlers can tell a refill from a user's choice. TypingFilter converts
 * each character to Windows-1251 and asks AcceptsTyped whether the field allows it.
 */
#include "online/windows/country_pickers.h"

#include <QComboBox>
#include <QIcon>
#include <QStyledItemDelegate>

#include "core/cp1251.h"
#include "online/countries.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/country_flags.h"
#include "ui/words/qt_word.h"

namespace tarnel {
namespace {

constexpr int kCountryItemHeight = 18;

// The country list's rows: the flag and the English name, 18 pixels high.
class CountryRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is overridden, so every row of the country list is 18 pixels tall whatever
    // the font and icon would ask for.
    size.setHeight(kCountryItemHeight);
    return size;
  }
};

}  // namespace

QValidator::State TypingFilter::validate(QString& input, int&) const {
  for (const char32_t c : input.toStdU32String()) {
    const int byte = UnicodeToCp1251(c);
    // A character with no Windows-1251 byte (negative result) or one that maps to byte 0 rejects
    // the whole input. Empty input is Acceptable.
    if (byte < 0 || byte == 0 || !AcceptsTyped(field_, static_cast<char>(byte))) return Invalid;
  }
  return Acceptable;
}

CountryPickers::CountryPickers(QWidget& parent, ResourceLocator locator, int languageIndex,
                               const QString& styleSheet, const QFont& font)
    : locator_(std::move(locator)) {
  region_ = new QComboBox(&parent);
  region_->setFont(WholeTextFont(font, QWord(RegionNameRow(1), languageIndex)));
  region_->setStyleSheet(styleSheet);
  // Regions are numbered from 1, so region r sits at combo index r - 1; Show and the owner's
  // handlers rely on this offset.
  for (int r = 1; r <= kRegionCount; ++r)
    region_->addItem(QWord(RegionNameRow(r), languageIndex));
  country_ = new QComboBox(&parent);
  QFont countryFont = font;
  // The country list's font is one pixel smaller than the region list's, but never smaller than 8
  // pixels.
  countryFont.setPixelSize(std::max(8, font.pixelSize() - 1));
  country_->setFont(countryFont);
  country_->setStyleSheet(styleSheet);
  country_->setIconSize(QSize(kFlagWidth, kFlagHeight));
  country_->setItemDelegate(new CountryRowDelegate(country_));
  country_->setMaxVisibleItems(16);
}

void CountryPickers::Show(std::string_view code) {
  // setCurrentIndex and clear below emit currentIndexChanged; filling_ lets the owner's handlers
  // ignore those signals.
  filling_ = true;
  // A code that does not parse falls back to a default-constructed CountryPlace, so both lists
  // still show a valid place.
  const CountryPlace place = ParseCountryCode(code).value_or(CountryPlace{});
  region_->setCurrentIndex(place.Region - 1);
  country_->clear();
  const auto countries = RegionCountries(place.Region);
  // Each entry pairs the region's i-th flag with its English name, so a combo index equals the
  // country's index within the region.
  for (int i = 0; i < static_cast<int>(countries.size()); ++i) {
    country_->addItem(QIcon(QPixmap::fromImage(CountryFlag(locator_, place.Region, i))),
                      QString::fromUtf8(countries[i].English));
  }
  country_->setCurrentIndex(place.Index);
  filling_ = false;
}

}  // namespace tarnel
