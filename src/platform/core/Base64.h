#pragma once
// Standard base64 (RFC 4648, with '=' padding), for binary blocks carried inside scene files.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// The bytes of a base64 text; whitespace is skipped. Nothing when the text is not base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace eng
