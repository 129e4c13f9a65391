/*
 * Spins a coin icon, scaling by frame time so the speed does not depend on frame rate.
 */
#include "ui_animation/HudRotateCoin.h"

#include "platform/core/Reflection.h"

void HudRotateCoin::Describe(eng::Schema<HudRotateCoin>&) {}
SR_REGISTER_COMPONENT(HudRotateCoin)

void HudRotateCoin::Update() {
    transform().Rotate({0, -300 * eng::Time::DeltaTime(), 0}, eng::Space::Self);
}
