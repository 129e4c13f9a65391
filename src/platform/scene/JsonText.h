#pragma once
// Strict reading of hand-written JSON: comments are allowed, duplicate keys, nesting deeper
// than kMaxJsonDepth and texts over kMaxJsonBytes are refused. Never throws.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace eng {

inline constexpr int kMaxJsonDepth = 128;
inline constexpr std::size_t kMaxJsonBytes = 64u << 20;

// Fills out and returns true, or returns false with a message that says where ("line 3,
// column 14: ..." or "objects[2].name: duplicate key").
bool ParseJsonText(std::string_view text, Json& out, std::string& error);

}  // namespace eng
