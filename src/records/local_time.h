// Local civil time and the program's date and time formats ("dd.mm.yyyy", "yyyy mm dd",
// "hh:nn:ss", ...).
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

struct LocalTime {
  int Year = 2000;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

LocalTime LocalNow();
LocalTime LocalTimeOf(long long unixSeconds);

// The date format a fresh program uses until something switches it (round recording sets
// "yyyy mm dd").
inline constexpr std::string_view kDefaultShortDateFormat = "dd.mm.yyyy";

// Formats a date with d, dd, m, mm, yy and yyyy (any case); text in single or double quotes and
// every other character stand for themselves.
std::string FormatShortDate(std::string_view format, const LocalTime& t);

// The time format a fresh program uses until something switches it (round recording sets
// "hh nn ss").
inline constexpr std::string_view kDefaultLongTimeFormat = "hh:nn:ss";

// Formats a time with h, hh, n, nn, s and ss (any case; 24-hour clock); quoted text and every
// other character stand for themselves.
std::string FormatLongTime(std::string_view format, const LocalTime& t);

// The date and time formats the program writes dates and times with. They belong to the running
// program: the first round recording switches them for the rest of the run.
struct DateTimeFormats {
  std::string ShortDate{kDefaultShortDateFormat};
  std::string LongTime{kDefaultLongTimeFormat};

  std::string Date(const LocalTime& t) const { return FormatShortDate(ShortDate, t); }
  std::string Time(const LocalTime& t) const { return FormatLongTime(LongTime, t); }
};

}  // namespace tarnel
