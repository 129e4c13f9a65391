#pragma once
// Clicks the first active button bound to an operation (and to this int argument, when one is
// given), as a tap on it would; false when none is there.
#include <string>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace test_support {

inline bool ClickOperation(eng::Engine& e, const std::string& operation, int argument = -1) {
    for (eng::Button* b : e.FindObjectsOfType<eng::Button>())
        for (auto& binding : b->onClick)
            if (binding.operation == operation && b->IsActiveAndEnabled() &&
                (argument < 0 || (binding.argument.Kind() == eng::ArgKind::Int &&
                                  std::get<int>(binding.argument.value) == argument)))
                return b->Click();
    return false;
}

}  // namespace test_support
