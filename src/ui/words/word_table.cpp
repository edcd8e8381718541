/*
 * Answers every per-language lookup of the interface from fixed tables indexed by language column.
 * Each accessor first passes its language value through LanguageColumn, so no array here is read
 * past its end whatever value a caller stores. Word also checks the row before reading the
 * generated cell table. ShownRows and RowOfName both walk kNamedRows, which the row-list macro
 * fills at compile time. WithLineBreaks does not use the tables and only rewrites line endings.
 */
#include "ui/words/word_table.h"

#include <algorithm>

#include "ui/words/word_rows.h"
#include "ui/words/word_table_data.h"

namespace tarnel {
namespace {

constexpr const char* kProductTitles[kLanguageCount] = {"Tarnel", "Тарнель", "Tarnel", "Tarnel",
                                                        "Tarnel", "塔内尔",  "Tarnel", "Tarnel",
                                                        "Tarnel", "Tarnel"};

// The Japanese and Korean columns hold "Eng" here, which is why FlagPictureName names their flags
// itself, while kVoiceCodes gives them codes of their own.
constexpr const char* kLanguageSuffixes[kLanguageCount] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                           "Chi", "Ita", "Cze", "Eng", "Eng"};

constexpr const char* kVoiceCodes[kLanguageCount] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                     "Chi", "Ita", "Cze", "Jap", "Kor"};

constexpr const char* kLanguageNames[kLanguageCount] = {
    "English", "Русский",  "Deutsche", "Français", "Español",
    "中文",    "Italiano", "Čeština",  "日本",     "한국인"};

// 12 * language + month - 1.
constexpr const char* kMonthNames[kLanguageCount * 12] = {
    "January",    "February",  "March",     "April",     "May",       "June",     "July",
    "August",     "September", "October",   "November",  "December",  "Января",   "Февраля",
    "Марта",      "Апреля",    "Мая",       "Июня",      "Июля",      "Августа",  "Сентября",
    "Октября",    "Ноября",    "Декабря",   "Januar",    "Februar",   "März",     "April",
    "Mai",        "Juni",      "Juli",      "August",    "September", "Oktober",  "November",
    "Dezember",   "Janvier",   "Février",   "Mars",      "Avril",     "Mai",      "Juin",
    "Juillet",    "Août",      "Septembre", "Octobre",   "Novembre",  "Décembre", "Enero",
    "Febrero",    "Marzo",     "Abril",     "Mayo",      "Junio",     "Julio",    "Agosto",
    "Septiembre", "Octubre",   "Noviembre", "Diciembre", "一月",      "二月",     "三月",
    "四月",       "五月",      "六月",      "七月",      "八月",      "九月",     "十月",
    "十一月",     "十二月",    "Gennaio",   "Febbraio",  "Marzo",     "Aprile",   "Maggio",
    "Giugno",     "Luglio",    "Agosto",    "Settembre", "Ottobre",   "Novembre", "Dicembre",
    "Leden",      "Únor",      "Březen",    "Duben",     "Květen",    "Červen",   "Červenec",
    "Srpen",      "Září",      "Říjen",     "Listopad",  "Prosinec",  "1月",      "2月",
    "3月",        "4月",       "5月",       "6月",       "7月",       "8月",      "9月",
    "10月",       "11月",      "12月",      "1월",       "2월",       "3월",      "4월",
    "5월",        "6월",       "7월",       "8월",       "9월",       "10월",     "11월",
    "12월"};

// Japanese writes the date as Chinese does.
constexpr const char* kReleaseDates[kLanguageCount] = {
    "October 18, 2022",      "18 Октября, 2022", "18. Oktober 2022", "18 octobre 2022",
    "18 de octubre de 2022", "2022年10月18日",   "18 ottobre 2022",  "18. října 2022",
    "2022年10月18日",        "2022년 10월 18일"};

// One entry of the row list: the text of a row constant's name and the row number it stands for.
struct NamedRow {
  std::string_view Name;
  int Row;
};

// #name stringizes each name the TARNEL_WORD_ROWS list passes in, giving one {text, row} pair per
// list entry; the helper macro is undefined right after so it is not visible further down.
#define TARNEL_WORD_ROW_ENTRY(name, row) {#name, row},
constexpr NamedRow kNamedRows[] = {TARNEL_WORD_ROWS(TARNEL_WORD_ROW_ENTRY)};
#undef TARNEL_WORD_ROW_ENTRY

}  // namespace

int LanguageColumn(int languageIndex) {
  // Example: 5 reads column 5 (kChinese); -1 and 12 both read column 0 (kEnglish).
  return languageIndex >= 0 && languageIndex < kLanguageCount ? languageIndex : kEnglish;
}

std::string_view Word(int row, int languageIndex) {
  // Only the row needs a check here, since LanguageColumn already keeps the column inside the
  // table; a -1 from a failed RowOfName gives an empty view.
  if (row < 0 || row >= kWordRowCount) return {};
  return word_data::kCells[row][LanguageColumn(languageIndex)];
}

// Rows come from the name list and the two inclusive blocks; a row that is both named and inside a
// block is kept once.
std::vector<int> ShownRows() {
  std::vector<int> shown;
  for (const NamedRow& named : kNamedRows)
    shown.push_back(named.Row);
  for (int r = rows::kCardDesignFirst; r <= rows::kCardDesignLast; ++r)
    shown.push_back(r);
  for (int r = rows::kBackgroundFirst; r <= rows::kBackgroundLast; ++r)
    shown.push_back(r);
  std::sort(shown.begin(), shown.end());
  // std::unique only drops adjacent repeats, so it depends on the sort above.
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  return shown;
}

// Linear search over kNamedRows; the first entry whose text equals name wins.
int RowOfName(std::string_view name) {
  for (const NamedRow& named : kNamedRows) {
    if (named.Name == name) return named.Row;
  }
  return -1;
}

// Example: "a\n\rb" becomes "a\nb". A lone "\r" or a "\r\n" pair is copied unchanged, and in
// "\n\r\r" only the first CR is dropped.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  // The result is never longer than the input, so one reservation is enough.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r') ++i;
  }
  return out;
}

std::string_view ProductTitle(int languageIndex) {
  return kProductTitles[LanguageColumn(languageIndex)];
}

std::string_view LanguageSuffix(int languageIndex) {
  return kLanguageSuffixes[LanguageColumn(languageIndex)];
}

std::string_view VoiceCode(int languageIndex) {
  return kVoiceCodes[LanguageColumn(languageIndex)];
}

// Example: kGerman gives "FlagODeu" and an out-of-range value gives "FlagOEng".
std::string FlagPictureName(int languageIndex) {
  int column = LanguageColumn(languageIndex);
  if (column == kJapanese) return "FlagOJap";
  if (column == kKorean) return "FlagOKor";
  return std::string("FlagO") + kLanguageSuffixes[column];
}

FlagPlace LanguageFlag(int languageIndex) {
  // United Kingdom, Russia, Germany, France, Spain, China, Italy, Czech Republic, Japan, Korea.
  constexpr FlagPlace kFlags[kLanguageCount] = {{1, 48}, {1, 1},  {1, 16}, {1, 15}, {1, 43},
                                                {2, 10}, {1, 24}, {1, 10}, {2, 20}, {2, 40}};
  return kFlags[LanguageColumn(languageIndex)];
}

std::string_view LanguageName(int languageIndex) {
  return kLanguageNames[LanguageColumn(languageIndex)];
}

std::string_view MonthName(int languageIndex, int month) {
  // The month is checked before the language is clamped, so month 13 gives "" in any language.
  // Example: kRussian, month 3 reads index 12 * 1 + 3 - 1 = 14, "Марта".
  if (month < 1 || month > 12) return {};
  return kMonthNames[12 * LanguageColumn(languageIndex) + month - 1];
}

std::string_view ReleaseDate(int languageIndex) {
  return kReleaseDates[LanguageColumn(languageIndex)];
}

}  // namespace tarnel
