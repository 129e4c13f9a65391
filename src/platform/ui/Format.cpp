/*
 * Builds number texts by hand, without locale settings. The whole-number formats round with
 * RoundAway, take the digits of the absolute value, then group or pad them and put the sign on
 * last, so a minus never counts as a digit. General works from the shortest scientific form and
 * moves the decimal point itself.
 */
#include "platform/ui/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

std::string Group(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in "12345" at i = 2, giving
        // "12,345". The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Appending instead of "-" + text: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
std::string Signed(bool negative, std::string digits) {
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

// |v| as decimal digits; an int64 minimum still prints.
std::string Magnitude(std::int64_t v) {
    // Negated as unsigned, since negating the int64 minimum as signed would overflow.
    std::uint64_t m = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    return std::to_string(m);
}

double RoundAway(double v) {
    // Mirrors negatives through the positive case: -2.5 becomes -floor(3.0) = -3, where a plain
    // floor(v + 0.5) would give -2.
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

}  // namespace

std::string Format::N0(std::int64_t v) {
    return Signed(v < 0, Group(Magnitude(v)));
}

std::string Format::N0(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    double r = RoundAway(v);
    // The limit sits just under 2^63, about 9.22e18, past which the cast to int64 is undefined.
    // The largest double has 309 digits, so the buffer holds it.
    if (std::fabs(r) >= 9.2e18) {  // beyond int64: print the whole digits directly
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
        return Signed(r < 0, Group(std::string(buf, res.ptr)));
    }
    std::int64_t n = std::int64_t(r);
    return n == 0 ? "0" : N0(n);
}

std::string Format::D2(std::int64_t v) {
    std::string m = Magnitude(v);
    if (m.size() < 2) m.insert(0, 2 - m.size(), '0');
    return (v < 0 ? "-" : "") + m;
}

std::string Format::Pad00(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    double r = RoundAway(v);
    if (std::fabs(r) >= 9.2e18) return General(float(r));
    std::int64_t n = std::int64_t(r);
    return n == 0 ? "00" : D2(n);
}

std::string Format::MinutesSeconds(double t) {
    double minutes = std::floor(t / 60);
    double seconds = std::fmod(t, 60);
    return Pad00(minutes) + ":" + Pad00(seconds);
}

std::string Format::General(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // Also catches negative zero, which would otherwise print as "-0".
    if (v == 0) return "0";
    // Shortest round-trip digits, then laid out in plain or exponent form.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);  // "-7.5e+00"
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    int exponent = std::atoi(sci.c_str() + e + 1);
    if (size_t dot = digits.find('.'); dot != std::string::npos) digits.erase(dot, 1);
    std::string out;
    // The exponent alone picks the layout: 0.00001 has -5 and becomes "1E-05".
    if (exponent < -4 || exponent >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        std::string ex = std::to_string(std::abs(exponent));
        if (ex.size() < 2) ex.insert(ex.begin(), '0');
        out += std::string("E") + (exponent < 0 ? "-" : "+") + ex;
    } else if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero follows the point.
        out = "0.";
        out.append(size_t(-exponent - 1), '0');
        out += digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        // Whole numbers: 1200 arrives as "12" with exponent 3 and gets 3 + 1 - 2 = 2 zeros.
        out = digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    } else {
        // 1234.5 arrives as "12345" with exponent 3, so the point goes after four digits.
        out = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return (negative ? "-" : "") + out;
}

}  // namespace eng
