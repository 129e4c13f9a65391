/*
 * Turns base64 text into bytes in one pass: each digit adds 6 bits to an accumulator, and a byte
 * leaves it once 8 are there.
 */
#include "platform/core/Base64.h"

namespace eng {

namespace {
int Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0, digits = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            ++digits;
            continue;
        }
        int d = Digit(c);
        if (d < 0 || padding > 0) return std::nullopt;  // a digit after the padding
        acc = (acc << 6) | std::uint32_t(d);
        bits += 6;
        ++digits;
        // In "TWFu", T (19) and W (22) make 1238 in 12 bits: 1238 >> 4 gives 77, and the low 4
        // bits (6) wait for the next digit.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(std::uint8_t(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    // Padding counts as digits: "TQ==" passes with 4, "TQ" is refused.
    if (digits % 4 != 0 || padding > 2) return std::nullopt;
    return out;
}

}  // namespace eng
