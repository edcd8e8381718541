/*
 * Holds the six regional country tables behind the pickers and converts between a table position
 * and the five-character code "R-NNN" that accounts store. Each table begins with "Unknown" at
 * index 0, and each entry carries an English name, a Russian name and the short name written into
 * Country1. A code's region digit picks a table through kRegions, and its three digits are the
 * entry's index, so a code depends only on the entry's position. CountryCode builds codes only for
 * positions inside a table. ParseCountryCode checks a code's shape and then round-trips it through
 * CountryCode, so any place it returns can be indexed without another check.
 */
#include "online/countries.h"
#include "ui/words/word_rows.h"

#include <array>

namespace tarnel {
namespace {

// Region 1. Russia sits at index 1, ahead of the alphabetical run, so the default code "1-001"
// names it. Inserting or moving an entry changes the country named by every stored code that
// points past it.
constexpr Country kEurope[] = {
    {"Unknown", "Неизвестная", "Unknown"},
    {"Russia", "Россия", "Russia"},
    {"Albania", "Албания", "Albania"},
    {"Andorra", "Андорра", "Andorra"},
    {"Austria", "Австрия", "Austria"},
    {"Belarus", "Беларусь", "Belarus"},
    {"Belgium", "Бельгия", "Belgium"},
    {"Bosnia & Herzegovina", "Босния и Герцеговина", "Bosnia_Herz."},
    {"Bulgaria", "Болгария", "Bulgaria"},
    {"Croatia", "Хорватия", "Croatia"},
    {"Czech Republic", "Чехия", "Czech_Republic"},
    {"Denmark", "Дания", "Denmark"},
    {"Estonia", "Эстония", "Estonia"},
    {"Faroe Islands", "Фарерские острова", "Faroe_Islands"},
    {"Finland", "Финляндия", "Finland"},
    {"France", "Франция", "France"},
    {"Germany", "Германия", "Germany"},
    {"Gibraltar", "Гибралтар", "Gibraltar"},
    {"Greece", "Греция", "Greece"},
    {"Guernsey", "Гернси", "Guernsey"},
    {"Hungary", "Венгрия", "Hungary"},
    {"Iceland", "Исландия", "Iceland"},
    {"Ireland", "Ирландия", "Ireland"},
    {"Isle of Man", "Остров Мэн", "Isle_of_Man"},
    {"Italy", "Италия", "Italy"},
    {"Jersey", "Джерси", "Jersey"},
    {"Latvia", "Латвия", "Latvia"},
    {"Liechtenstein", "Лихтенштейн", "Liechtenstein"},
    {"Lithuania", "Литва", "Lithuania"},
    {"Luxembourg", "Люксембург", "Luxembourg"},
    {"Macedonia", "Македония", "Macedonia"},
    {"Malta", "Мальта", "Malta"},
    {"Moldova", "Молдова", "Moldova"},
    {"Monaco", "Монако", "Monaco"},
    {"Netherlands", "Нидерланды", "Netherlands"},
    {"Norway", "Норвегия", "Norway"},
    {"Poland", "Польша", "Poland"},
    {"Portugal", "Португалия", "Portugal"},
    {"Romania", "Румыния", "Romania"},
    {"San Marino", "Сан-Марино", "San_Marino"},
    {"Serbia-Montenegro", "Сербия и Черногория", "Serbia-Mont."},
    {"Slovakia", "Словакия", "Slovakia"},
    {"Slovenia", "Словения", "Slovenia"},
    {"Spain", "Испания", "Spain"},
    {"Sweden", "Швеция", "Sweden"},
    {"Switzerland", "Швейцария", "Switzerland"},
    {"Ukraine", "Украина", "Ukraine"},
    {"Vatican City", "Ватикан", "Vatican_City"},
    {"United Kingdom", "Великобритания", "United_Kingdom"},
};

// Region 2, alphabetical after "Unknown". The short names replace spaces with underscores and
// shorten long names, as in "B.I.O.T." and "UAE"; these are the forms Country1 keeps.
constexpr Country kAsia[] = {
    {"Unknown", "Неизвестная", "Unknown"},
    {"Afghanistan", "Афганистан", "Afghanistan"},
    {"Armenia", "Армения", "Armenia"},
    {"Azerbaijan", "Азербайджан", "Azerbaijan"},
    {"Bahrain", "Бахрейн", "Bahrain"},
    {"Bangladesh", "Бангладеш", "Bangladesh"},
    {"Bhutan", "Бутан", "Bhutan"},
    {"British Indian Ocean Territory", "Британская территория в Индийском океане", "B.I.O.T."},
    {"Brunei", "Бруней", "Brunei"},
    {"Cambodia", "Камбоджа", "Cambodia"},
    {"China", "Китай", "China"},
    {"Cyprus", "Кипр", "Cyprus"},
    {"East Timor", "Восточный Тимор", "East_Timor"},
    {"Georgia", "Грузия", "Georgia"},
    {"Hong Kong", "Гонконг", "Hong_Kong"},
    {"India", "Индия", "India"},
    {"Indonesia", "Индонезия", "Indonesia"},
    {"Iran", "Иран", "Iran"},
    {"Iraq", "Ирак", "Iraq"},
    {"Israel", "Израиль", "Israel"},
    {"Japan", "Япония", "Japan"},
    {"Jordan", "Иордания", "Jordan"},
    {"Kazakhstan", "Казахстан", "Kazakhstan"},
    {"Kuwait", "Кувейт", "Kuwait"},
    {"Kyrgyzstan", "Киргизия", "Kyrgyzstan"},
    {"Laos", "Лаос", "Laos"},
    {"Lebanon", "Ливан", "Lebanon"},
    {"Macau", "Макао", "Macau"},
    {"Malaysia", "Малайзия", "Malaysia"},
    {"Maledives", "Мальдивы", "Maledives"},
    {"Mongolia", "Монголия", "Mongolia"},
    {"Myanmar", "Мьянма", "Myanmar"},
    {"Nepal", "Непал", "Nepal"},
    {"North Korea", "Северная Корея", "North_Korea"},
    {"Oman", "Оман", "Oman"},
    {"Pakistan", "Пакистан", "Pakistan"},
    {"Philippines", "Филиппины", "Philippines"},
    {"Qatar", "Катар", "Qatar"},
    {"Saudi Arabia", "Саудовская Аравия", "Saudi_Arabia"},
    {"Singapore", "Сингапур", "Singapore"},
    {"South Korea", "Южная Корея", "South_Korea"},
    {"Sri-Lanka", "Шри-Ланка", "Sri-Lanka"},
    {"Syria", "Сирия", "Syria"},
    {"Taiwan", "Тайвань", "Taiwan"},
    {"Tajikistan", "Таджикистан", "Tajikistan"},
    {"Thailand", "Таиланд", "Thailand"},
    {"Turkey", "Турция", "Turkey"},
    {"Turkmenistan", "Туркмения", "Turkmenistan"},
    {"United Arab Emirates", "Объединённые Арабские Эмираты", "UAE"},
    {"Uzbekistan", "Узбекистан", "Uzbekistan"},
    {"Vietnam", "Вьетнам", "Vietnam"},
    {"Yemen", "Йемен", "Yemen"},
};

// Region 3. A code's index is the position in this list, so "3-009" names Canada and "3-034" names
// USA.
constexpr Country kNorthAmerica[] = {
    {"Unknown", "Неизвестная", "Unknown"},
    {"Anguilla", "Ангилья", "Anguilla"},
    {"Antigua and Barbuda", "Антигуа и Барбуда", "Antigua-Barbuda"},
    {"Aruba", "Аруба", "Aruba"},
    {"Bahamas", "Багамы", "Bahamas"},
    {"Barbados", "Барбадос", "Barbados"},
    {"Belize", "Белиз", "Belize"},
    {"Bermuda", "Бермуды", "Bermuda"},
    {"British Virgin Islands", "Британские Виргинские острова", "BVI"},
    {"Canada", "Канада", "Canada"},
    {"Cayman Islands", "Каймановы острова", "Cayman_Islands"},
    {"Costa Rica", "Коста-Рика", "Costa_Rica"},
    {"Cuba", "Куба", "Cuba"},
    {"Dominica", "Доминика", "Dominica"},
    {"Dominican Republic", "Доминиканская Республика", "Dominican_Rep."},
    {"El Salvador", "Сальвадор", "El_Salvador"},
    {"Greenland", "Гренландия", "Greenland"},
    {"Grenada", "Гренада", "Grenada"},
    {"Guatemala", "Гватемала", "Guatemala"},
    {"Haiti", "Гаити", "Haiti"},
    {"Honduras", "Гондурас", "Honduras"},
    {"Jamaica", "Ямайка", "Jamaica"},
    {"Martinique", "Мартиника", "Martinique"},
    {"Mexico", "Мексика", "Mexico"},
    {"Montserrat", "Монтсеррат", "Montserrat"},
    {"Nicaragua", "Никарагуа", "Nicaragua"},
    {"Panama", "Панама", "Panama"},
    {"Puerto Rico", "Пуэрто-Рико", "Puerto_Rico"},
    {"Saint Kitts and Nevis", "Сент-Китс и Невис", "Saint_Kitts_N."},
    {"Saint Lucia", "Сент-Люсия", "Saint_Lucia"},
    {"Saint Pierre and Miquelon", "Сен-Пьер и Микелон", "Saint_Pierre_M."},
    {"Saint Vincent and the Grenadines", "Сент-Винсент и Гренадины", "S.V._Grenadines"},
    {"Trinidad and Tobago", "Тринидад и Тобаго", "Trinidad_Tobago"},
    {"Turks and Caicos Islands", "Теркс и Кайкос", "Turks_Caicos_I."},
    {"USA", "США", "USA"},
    {"Virgin Islands", "Виргинские острова", "Virgin_Islands"},
};

// Region 4, the shortest table, with indices 0 to 14, so the well-formed code "4-015" parses to
// nothing.
constexpr Country kSouthAmerica[] = {
    {"Unknown", "Неизвестная", "Unknown"},
    {"Argentina", "Аргентина", "Argentina"},
    {"Bolivia", "Боливия", "Bolivia"},
    {"Brazil", "Бразилия", "Brazil"},
    {"Chile", "Чили", "Chile"},
    {"Colombia", "Колумбия", "Colombia"},
    {"Equador", "Эквадор", "Equador"},
    {"Falkland Islands", "Фолклендские острова", "Falkland_Isl."},
    {"Guyana", "Гайана", "Guyana"},
    {"Paraquay", "Парагвай", "Paraquay"},
    {"Peru", "Перу", "Peru"},
    {"South Georgia", "Южная Георгия", "South_Georgia"},
    {"Suriname", "Суринам", "Suriname"},
    {"Uruquay", "Уругвай", "Uruquay"},
    {"Venezuela", "Венесуэла", "Venezuela"},
};

// Region 5; "5-002" names Australia, whose short name is "Australia".
constexpr Country kOceania[] = {
    {"Unknown", "Неизвестная", "Unknown"},
    {"American Samoa", "Американское Самоа", "American_Samoa"},
    {"Australia", "Австралия", "Australia"},
    {"Cook Islands", "Острова Кука", "Cook_Islands"},
    {"Fiji", "Фиджи", "Fiji"},
    {"French Polynesia", "Французская Полинезия", "Fr._Polynesia"},
    {"Guam", "Гуам", "Guam"},
    {"Kiribati", "Кирибати", "Kiribati"},
    {"Marshall Islands", "Маршалловы острова", "Marshall_Isl."},
    {"Micronesia", "Микронезия", "Micronesia"},
    {"Nauru", "Науру", "Nauru"},
    {"New Zealand", "Новая Зеландия", "New_Zealand"},
    {"Niue", "Ниуэ", "Niue"},
    {"Norfolk Island", "Остров Норфолк", "Norfolk_Island"},
    {"Northern Mariana Islands", "Северные Марианские острова", "N._Mariana_Isl."},
    {"Palau", "Палау", "Palau"},
    {"Papua New Guinea", "Папуа — Новая Гвинея", "Papua_New_G."},
    {"Pitcairn Islands", "Острова Питкэрн", "Pitcairn_Isl."},
    {"Samoa", "Самоа", "Samoa"},
    {"Solomon Islands", "Соломоновы острова", "Solomon_Islands"},
    {"Tonga", "Тонга", "Tonga"},
    {"Tuvalu", "Тувалу", "Tuvalu"},
    {"Vanuatu", "Вануату", "Vanuatu"},
    {"Wallis and Futuna", "Уоллис и Футуна", "Wallis-Futuna"},
};

// Region 6, the last region; codes with a region digit above 6 never parse.
constexpr Country kAfrica[] = {
    {"Unknown", "Неизвестная", "Unknown"},
    {"Algeria", "Алжир", "Algeria"},
    {"Angola", "Ангола", "Angola"},
    {"Benin", "Бенин", "Benin"},
    {"Botswana", "Ботсвана", "Botswana"},
    {"Burkina Faso", "Буркина-Фасо", "Burkina_Faso"},
    {"Burundi", "Бурунди", "Burundi"},
    {"Cameroon", "Камерун", "Cameroon"},
    {"Cape Verde", "Кабо-Верде", "Cape_Verde"},
    {"Central African Republic", "Центральноафриканская Республика", "CAR"},
    {"Chad", "Чад", "Chad"},
    {"Comoros", "Коморы", "Comoros"},
    {"Congo Republic", "Республика Конго", ""},
    {"Congo Democratic Republic", "Демократическая Республика Конго", "Congo_DR"},
    {"Djibouti", "Джибути", "Djibouti"},
    {"Egypt", "Египет", "Egypt"},
    {"Equatorial Guinea", "Экваториальная Гвинея", "Eq._Guinea"},
    {"Eritrea", "Эритрея", "Eritrea"},
    {"Ethiopia", "Эфиопия", "Ethiopia"},
    {"Gabon", "Габон", "Gabon"},
    {"Gambia", "Гамбия", "Gambia"},
    {"Ghana", "Гана", "Ghana"},
    {"Guinea", "Гвинея", "Guinea"},
    {"Guinea-Bissau", "Гвинея-Бисау", "Guinea-Bissau"},
    {"Ivory Coast (Cote Divoire)", "Кот-д’Ивуар", "Cote_Divoire"},
    {"Kenya", "Кения", "Kenya"},
    {"Lesotho", "Лесото", "Lesotho"},
    {"Liberia", "Либерия", "Liberia"},
    {"Libya", "Ливия", "Libya"},
    {"Madagascar", "Мадагаскар", "Madagascar"},
    {"Malawi", "Малави", "Malawi"},
    {"Mali", "Мали", "Mali"},
    {"Mauretania", "Мавритания", "Mauretania"},
    {"Mauritius", "Маврикий", "Mauritius"},
    {"Morocco", "Марокко", "Morocco"},
    {"Mozambique", "Мозамбик", "Mozambique"},
    {"Namibia", "Намибия", "Namibia"},
    {"Niger", "Нигер", "Niger"},
    {"Nigeria", "Нигерия", "Nigeria"},
    {"Rwanda", "Руанда", "Rwanda"},
    {"Saint Helena", "Остров Святой Елены", "Saint_Helena"},
    {"Sao Tome and Principe", "Сан-Томе и Принсипи", "Sao_Tome_Pr."},
    {"Senegal", "Сенегал", "Senegal"},
    {"Seychelles", "Сейшелы", "Seychelles"},
    {"Sierra Leone", "Сьерра-Леоне", "Sierra_Leone"},
    {"Somalia", "Сомали", "Somalia"},
    {"South Africa", "Южная Африка", "South_Africa"},
    {"Sudan", "Судан", "Sudan"},
    {"Swaziland", "Свазиленд", "Swaziland"},
    {"Tanzania", "Танзания", "Tanzania"},
    {"Togo", "Того", "Togo"},
    {"Tunisia", "Тунис", "Tunisia"},
    {"Uganda", "Уганда", "Uganda"},
    {"Zambia", "Замбия", "Zambia"},
    {"Zimbabwe", "Зимбабве", "Zimbabwe"},
};

// Position r-1 holds region r, and this order must match both the region digit used in codes and
// the order of the region name rows from rows::kEurope. Each span views a whole array, so its size
// is that table's entry count.
constexpr std::array<std::span<const Country>, kRegionCount> kRegions = {
    kEurope, kAsia, kNorthAmerica, kSouthAmerica, kOceania, kAfrica};

// The region names are taken to sit on consecutive word rows, starting with Europe's and following
// the kRegions order.
constexpr int kFirstRegionRow = rows::kEurope;

}  // namespace

std::span<const Country> RegionCountries(int region) {
  // Region 0, a negative region, or 7 and above yields an empty span, which makes every index
  // check in CountryCode fail.
  if (region < 1 || region > kRegionCount) return {};
  return kRegions[region - 1];
}

int RegionNameRow(int region) {
  // Region 1 gives rows::kEurope, and region 6 gives the fifth row after it.
  return kFirstRegionRow + region - 1;
}

std::optional<std::string> CountryCode(CountryPlace place) {
  const std::span<const Country> table = RegionCountries(place.Region);
  // The index must lie inside the chosen table. For a bad region the table is empty, so this one
  // test rejects both a bad region and a bad index.
  if (place.Index < 0 || static_cast<std::size_t>(place.Index) >= table.size()) return std::nullopt;
  // The region is a single digit for 1..6, so the code is always five characters, which is the
  // shape ParseCountryCode demands.
  std::string code = std::to_string(place.Region) + "-";
  // The index is written as hundreds, tens and units with zero padding: index 47 gives '0', '4',
  // '7', so place {6, 47} becomes "6-047". Every table has far fewer than 1000 entries, so three
  // digits suffice.
  code += static_cast<char>('0' + place.Index / 100);
  code += static_cast<char>('0' + place.Index / 10 % 10);
  code += static_cast<char>('0' + place.Index % 10);
  return code;
}

std::optional<CountryPlace> ParseCountryCode(std::string_view code) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Only the exact shape passes: "1-1" and "1-0010" have the wrong length, "1_001" lacks the dash,
  // and signs or spaces fail the digit test.
  if (code.size() != 5 || !digit(code[0]) || code[1] != '-' || !digit(code[2]) || !digit(code[3]) ||
      !digit(code[4]))
    return std::nullopt;
  // Example: "2-010" gives region 2 and index 0*100 + 1*10 + 0 = 10, which is China in the Asia
  // table.
  CountryPlace place{code[0] - '0', (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0')};
  // The round trip through CountryCode rejects a well-formed code that names no entry, such as
  // "0-000", "9-001" or "2-999".
  if (!CountryCode(place)) return std::nullopt;
  return place;
}

std::optional<std::string> CountryShortName(std::string_view code) {
  std::optional<CountryPlace> place = ParseCountryCode(code);
  if (!place) return std::nullopt;
  // Indexing needs no check here, because a parsed place always lies inside its table. Example:
  // "1-001" gives "Russia".
  return std::string(RegionCountries(place->Region)[place->Index].Short);
}

}  // namespace tarnel
