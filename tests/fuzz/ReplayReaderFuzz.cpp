// Fuzz entry point of the replay reader: whatever the bytes, it returns, refusing what it
// cannot read with a message, and never allocates beyond the format's bounds.
#include "fuzz/ReplayReaderFuzz.h"

#include "app/ReplayFile.h"

bool ReadReplayFuzzInput(const std::uint8_t* data, std::size_t size, std::string& error) {
    auto replay = app::DecodeReplay(data, size, error);
    if (!replay) return false;
    app::ReplayReader reader(replay->body);
    app::FrameInput frame;
    std::uint16_t hash = 0;
    std::optional<app::RunState> full;
    while (reader.Next(frame, hash, full)) {
    }
    error = reader.Error();
    return error.empty();
}

// Built into the fuzzer only: the test binary holds the scene loader's entry point.
#ifdef SR_REPLAY_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    ReadReplayFuzzInput(data, size, error);
    return 0;
}
#endif
