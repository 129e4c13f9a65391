/*
 * Registers the garage's stat values as a component that has no behaviour of its own.
 */
#include "menus/garage/StatesHandler.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"

void StatesHandler::Describe(eng::Schema<StatesHandler>& s) {
    SR_FIELDS(s, StatesHandler, sterngth, speed, handling, accelaration);
}
SR_REGISTER_COMPONENT(StatesHandler)
