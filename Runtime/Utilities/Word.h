#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Small text utilities of the engine. Case folding everywhere touches only 'A'..'Z'.

// printf-style formatting into a string; output longer than 10,239 characters is cut there.
std::string VFormat(const char* format, va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
constexpr size_t kMaxFormattedLength = 10239;

// Decimal text of value ("%i").
std::string FormatInt(int value);

// atol, saturated to the int range (what atol gives where long is 32 bits).
int ParseInt(const char* text);

// [+|-]digits[.digits], no exponent, summed in double precision. consumed (when not null) gets the
// number of characters taken, a trailing '.' included.
float ParseFloat(const char* text, int* consumed = nullptr);

// Byte-wise orderings: the difference of the first differing bytes as signed chars, 0 when equal.
int CompareIgnoringCase(const char* a, const char* b);
int CompareStrings(const char* a, const char* b);
inline int CompareIgnoringCase(const std::string& a, const std::string& b) { return CompareIgnoringCase(a.c_str(), b.c_str()); }
inline int CompareStrings(const std::string& a, const std::string& b) { return CompareStrings(a.c_str(), b.c_str()); }

// Case-sensitive.
bool StartsWithPrefix(const char* text, const char* prefix);
inline bool StartsWithPrefix(const std::string& text, const char* prefix) { return StartsWithPrefix(text.c_str(), prefix); }

inline char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }
std::string ToLowerCopy(std::string text);
std::string ConcatCStrings(const char* a, const char* b);

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(int c);
// Decodes byteCount bytes from 2 * byteCount characters of lower-case hexadecimal (the high digit
// of a pair may also be 'A'..'F'). A character outside those digits, or past the end of text,
// counts as 0.
void HexToBytes(const char* text, size_t byteCount, unsigned char* out);

// Packs an engine version text such as "4.2.0f4" into one comparable integer: major as two
// decimal digits in bits 24-31, minor 20-23, fix 16-19, release letter 13-15 (d 1, a 2, b 3,
// f/r 4; 4 when the text ends before the letter), the number after the letter as three decimal
// digits in bits 0-11. "4.2.0f4" gives 0x04208004.
uint32_t ParseVersionString(const char* text);

// The non-empty pieces between separators, in order.
std::vector<std::string> SplitString(const std::string& text, char separator);

// Replaces every occurrence of what (not empty) by with, scanning on after each replacement.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
