/*
 * Runs a count-down as three coroutines started together on each enable: one counts seconds and
 * writes the text, one polls for expiry, one blinks. They share TimerVal and Stop. Only the expiry
 * poll ends the level, so both running out and giving up take the same path through it.
 */
#include "level/RewardTimer.h"

#include <cmath>
#include "core/Describe.h"

#include "core/Require.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Format.h"
#include "platform/ui/Text.h"

void RewardTimer::Describe(eng::Schema<RewardTimer>& s) {
    SR_FIELDS(s, RewardTimer, TimerText, TimerVal, mm_ss, Stop, minutes, seconds, counter);
    SR_OPERATIONS(s, RewardTimer, GiveUp);
}
SR_REGISTER_COMPONENT(RewardTimer)

void RewardTimer::Start() {
    if (GameplayScript::gsh) GameplayScript::gsh->VehiclePaused();
    if (SR_REQUIRE(TimerText)) TimerText->text = eng::Format::General(TimerVal);
}

void RewardTimer::OnEnable() {
    counter = 0;
    StartCoroutine(Count());
    StartCoroutine(ExpiryCheck());
    StartCoroutine(Blink());
}

// Only zeroes the value; ExpiryCheck notices it at its next half-second poll. Ignored once expired
// or while the dialog is hidden.
void RewardTimer::GiveUp() {
    if (Stop || !gameObject().ActiveInHierarchy()) return;
    TimerVal = 0;
    if (TimerText) TimerText->text = eng::Format::General(TimerVal);
}

eng::Routine RewardTimer::Count() {
    for (;;) {
        co_await eng::Seconds(1);
        ++counter;
        GameplayScript* gs = GameplayScript::gsh.Get();
        if ((counter == 1 || counter == 2) && gs) PlayEffect(gs->warninigSound);
        if (!Stop) TimerVal -= 1;
        if (mm_ss) {
            // 75 seconds left gives 1 and 15, shown as "01:15".
            minutes = std::floor(TimerVal / 60.f);
            seconds = std::fmod(TimerVal, 60.f);
            if (!Stop && TimerText)
                TimerText->text = eng::Format::Pad00(minutes) + ":" + eng::Format::Pad00(seconds);
        } else if (!Stop && TimerText) {
            TimerText->text = eng::Format::General(TimerVal);
        }
    }
}

eng::Routine RewardTimer::ExpiryCheck() {
    for (;;) {
        co_await eng::Seconds(0.5);
        GameplayScript* gs = GameplayScript::gsh.Get();
        // An offer left over a decided level has nothing left to fail (the level controller
        // refuses it as well).
        if (gs && gs->HasEnded()) co_return;
        // Less than or equal, because Count may take the value below zero before this poll sees
        // it.
        if (TimerVal <= 0) {
            // Set first, so Count neither lowers the value nor rewrites the text from here on.
            Stop = true;
            if (SR_REQUIRE(TimerText))
                if (eng::Transform* p = TimerText->transform().Parent()) p->gameObject().SetActive(false);
            if (gs) {
                StopSound(gs->warninigSound);
                gs->TimeOver();
            }
            co_return;
        }
    }
}

eng::Routine RewardTimer::Blink() {
    for (;;) {
        co_await eng::Seconds(0.5);
        // Toggles the text component, not its object, so the panel around it stays visible.
        if (SR_REQUIRE(TimerText)) TimerText->SetEnabled(!TimerText->Enabled());
    }
}
