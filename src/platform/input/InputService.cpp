/*
 * Registers the service during static initialisation and passes its construction and frame end on
 * to Input's shared state.
 */
#include "platform/input/InputService.h"

#include "platform/input/Input.h"

namespace eng {

namespace {
[[maybe_unused]] const bool kInEveryEngine = Engine::InstallInEveryEngine<InputService>();
}

InputService::InputService() {
    Input::Reset();
}

void InputService::FrameDone() {
    Input::EndFrame();
}

}  // namespace eng
