// supplyrun_synth: writes the game's sound clips into a folder (assets/audio by default) and
// prints a table of what it wrote. The clips are deterministic: the same files every run.
//
//   supplyrun_synth [folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "AudioWriter.h"
#include "Clips.h"
#include "Dsp.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // An option is not a folder: "--help" once became one, full of clips.
    if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: supplyrun_synth [folder]\n");
        return 2;
    }
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(SR_SOURCE_DIR) / "assets" / "audio";
    std::error_code ec;
    fs::create_directories(out, ec);
    int failures = 0;
    std::printf("| File | Length (s) | Size (bytes) | Loop | Sound |\n|---|---|---|---|---|\n");
    for (const synth::ClipRecipe& clip : synth::AllClips()) {
        std::vector<float> samples = clip.make();
        std::string error;
        std::string file = clip.name + (clip.compressed ? ".ogg" : ".wav");
        fs::path path = out / file;
        bool ok = clip.compressed ? synth::WriteOggFile(path.string(), samples, error)
                                  : synth::WriteWavFile(path.string(), samples, error);
        if (!ok && clip.compressed) {
            // No Vorbis encoder in this libavcodec: a WAV plays just as well, only larger.
            std::fprintf(stderr, "synth: %s: %s; writing WAV instead\n", file.c_str(), error.c_str());
            file = clip.name + ".wav";
            path = out / file;
            ok = synth::WriteWavFile(path.string(), samples, error);
        }
        if (!ok) {
            std::fprintf(stderr, "synth: %s: %s\n", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::printf("| %s | %.2f | %ju | %s | %s |\n", file.c_str(), double(samples.size()) / synth::kRate,
                    std::uintmax_t(fs::file_size(path, ec)), clip.loop ? "yes" : "no", clip.what.c_str());
    }
    return failures == 0 ? 0 : 1;
}
