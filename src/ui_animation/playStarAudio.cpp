/*
 * Sets the count to zero at Start and adds one for each playAudio call; no sound is played here.
 */
#include "ui_animation/playStarAudio.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"

void playStarAudio::Describe(eng::Schema<playStarAudio>& s) {
    SR_FIELDS(s, playStarAudio, numPlay);
    SR_OPERATIONS(s, playStarAudio, playAudio);
}
SR_REGISTER_COMPONENT(playStarAudio)

void playStarAudio::Start() {
    numPlay = 0;
}

void playStarAudio::playAudio() {
    ++numPlay;
}
