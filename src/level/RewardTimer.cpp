#include "level/RewardTimer.h"

#include <cmath>

#include "core/GameConstant.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Format.h"
#include "platform/ui/Text.h"

void RewardTimer::Describe(eng::Schema<RewardTimer>& s) {
    s.Field("TimerText", &RewardTimer::TimerText)
        .Field("TimerVal", &RewardTimer::TimerVal)
        .Field("mm_ss", &RewardTimer::mm_ss)
        .Field("Stop", &RewardTimer::Stop)
        .Field("minutes", &RewardTimer::minutes)
        .Field("seconds", &RewardTimer::seconds)
        .Field("counter", &RewardTimer::counter);
}
SR_REGISTER_COMPONENT(RewardTimer)

void RewardTimer::Start() {
    if (GameplayScript::gsh) GameplayScript::gsh->VehiclePaused();
    if (TimerText) TimerText->text = eng::Format::General(TimerVal);
}

void RewardTimer::OnEnable() {
    counter = 0;
    StartCoroutine(Count());
    StartCoroutine(ExpiryCheck());
    StartCoroutine(Blink());
}

eng::Routine RewardTimer::Count() {
    for (;;) {
        co_await eng::Seconds(1);
        ++counter;
        GameplayScript* gs = GameplayScript::gsh;
        if ((counter == 1 || counter == 2) && gs && gs->warninigSound && PlayerPrefTags::isMusicOn)
            gs->warninigSound->Play();
        if (!Stop) TimerVal -= 1;
        if (mm_ss) {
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
        if (TimerVal <= 0) {
            Stop = true;
            GameplayScript* gs = GameplayScript::gsh;
            if (gs && gs->warninigSound) gs->warninigSound->Stop();
            if (gs) gs->TimeOver();
            if (TimerText)
                if (eng::Transform* p = TimerText->transform().Parent()) p->gameObject().SetActive(false);
            co_return;
        }
    }
}

eng::Routine RewardTimer::Blink() {
    for (;;) {
        co_await eng::Seconds(0.5);
        if (TimerText) TimerText->SetEnabled(!TimerText->Enabled());
    }
}
