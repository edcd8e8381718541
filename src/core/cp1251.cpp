/*
 * Converts between Windows-1251 bytes and Unicode through one table. Bytes below 0x80 map to
 * themselves, 0xC0..0xFF form a straight run, and 0x80..0xBF are looked up in kHigh in both
 * directions. Decoding feeds each code point to AppendUtf8, while encoding walks the UTF-8 by hand
 * and checks each sequence before mapping it back.
 */
#include "core/cp1251.h"

#include <array>

namespace tarnel {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

void AppendUtf8(std::string& out, char32_t cp) {
  // The UTF-8 length follows the code point's range: for example U+0410 is below 0x800, so it
  // takes two bytes, 0xC0|0x10 then 0x80|0x10, giving D0 90.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  // Only 0x80..0xBF remain here, so the index byte - 0x80 stays within the 64 entries.
  return kHigh[byte - 0x80];
}

int UnicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  // Anything else is searched for among the 64 table entries; found at index i, it is byte 0x80 +
  // i.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// Characters Windows-1251 cannot hold become *replacement, or are dropped when it is null.
std::string EncodeCp1251(std::string_view utf8, const char* replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b0 = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 110xxxxx two, 1110xxxx three, 11110xxx four; a stray
    // continuation byte or any other lead gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    // A bad lead or a sequence cut off by the end of the input costs one byte and one replacement,
    // and decoding resumes at the next byte.
    if (len == 0 || i + len > utf8.size()) {
      if (replacement) out += *replacement;
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms are malformed, not another spelling of the same character.
    constexpr char32_t kMinForLen[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 80 decodes to 0 with length 2, which is below 0x80, so it is rejected just
    // like a broken continuation byte.
    if (!ok || cp < kMinForLen[len] || cp > 0x10FFFF) {
      if (replacement) out += *replacement;
      ++i;
      continue;
    }
    // A whole valid sequence becomes exactly one byte or one replacement.
    int byte = UnicodeToCp1251(cp);
    if (byte >= 0)
      out += static_cast<char>(byte);
    else if (replacement)
      out += *replacement;
    i += len;
  }
  return out;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8, char replacement) {
  return EncodeCp1251(utf8, &replacement);
}

std::string KeepCp1251Letters(std::string_view utf8) {
  // With a null replacement, characters that cannot be mapped simply vanish, and decoding the
  // bytes back shows exactly what would be stored.
  return Cp1251ToUtf8(EncodeCp1251(utf8, nullptr));
}

}  // namespace tarnel
