#pragma once
// The number formats the interface shows, one helper each.
#include <cstdint>
#include <string>

namespace eng {

class Format {
  public:
    // "n0": thousands separators, no decimals, halves away from zero. 12345 -> "12,345".
    static std::string N0(std::int64_t value);
    static std::string N0(double value);
    // "d2": at least two digits. 5 -> "05", -5 -> "-05", 123 -> "123".
    static std::string D2(std::int64_t value);
    // "{0:00}": rounded to a whole number (halves away from zero), at least two digits.
    static std::string Pad00(double value);
    // "{0:00}:{1:00}" of whole minutes and the remaining seconds. 75 -> "01:15".
    static std::string MinutesSeconds(double totalSeconds);
    // The shortest text that reads back as the same float: 10 -> "10", 7.5 -> "7.5",
    // 0.1 -> "0.1". Plain digits from 0.0001 up to 1e15, else "1E-05", "1E+15".
    static std::string General(float value);
};

}  // namespace eng
