/*
 * Answers the exit dialog's two buttons: ShowAd ends the application without showing an advert,
 * and ExitDialogue hides the object this component sits on.
 */
#include "menus/dialogs/ExitDialogHandler.h"

#include "core/Describe.h"
#include "platform/core/Application.h"
#include "platform/core/Reflection.h"

void ExitDialogHandler::Describe(eng::Schema<ExitDialogHandler>& s) {
    SR_OPERATIONS(s, ExitDialogHandler, ShowAd, ExitDialogue);
}
SR_REGISTER_COMPONENT(ExitDialogHandler)

void ExitDialogHandler::ShowAd() {
    eng::Application::Quit();
}

void ExitDialogHandler::ExitDialogue() {
    gameObject().SetActive(false);
}
