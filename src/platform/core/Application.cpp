/*
 * Holds one process-wide quit flag; asking again while it is up changes nothing and logs nothing
 * more.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace eng {
namespace {
bool quitRequested = false;
}

void Application::Quit() {
    if (!quitRequested) Log::Info("Quit requested");
    quitRequested = true;
}

bool Application::QuitRequested() {
    return quitRequested;
}

void Application::ResetQuit() {
    quitRequested = false;
}
}  // namespace eng
