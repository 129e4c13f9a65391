#pragma once
// The game's sound clips, each a small synthesis recipe.
#include <string>
#include <vector>

namespace synth {

struct ClipRecipe {
    std::string name;  // file stem in assets/audio
    bool loop;         // made to repeat seamlessly
    bool compressed;   // written as OGG Vorbis (long loops), else WAV
    std::string what;  // one line for docs/audio.md
    std::vector<float> (*make)();
};

const std::vector<ClipRecipe>& AllClips();

}  // namespace synth
