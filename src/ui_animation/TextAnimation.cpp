#include "ui_animation/TextAnimation.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/SoundGates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

void TextAnimation::Describe(eng::Schema<TextAnimation>& s) {
    SR_FIELDS(s, TextAnimation, arr, MyText);
}
SR_REGISTER_COMPONENT(TextAnimation)

void TextAnimation::Start() {
    StartCoroutine(Type());  // its first character and sound come at once, at full volume
    if (auto* a = gameObject().GetComponent<eng::AudioSource>()) a->SetVolume(0.1f);
}

namespace {
// Bytes of the UTF-8 character that starts with this byte, so a character is never split.
size_t CharLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

eng::Routine TextAnimation::Type() {
    const std::string text = arr;
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (SR_REQUIRE(MyText)) MyText->text += text.substr(i, n);
        i += n;
        PlayEffect(eng::Ref<eng::AudioSource>(gameObject().GetComponent<eng::AudioSource>()));
        co_await eng::Seconds(0.1);
    }
}
