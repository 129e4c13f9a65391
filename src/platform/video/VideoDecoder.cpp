/*
 * Forwards video playback calls to a codec that comes from a library loaded at run time. The first
 * Open or availability check looks for the library once, and the outcome, good or bad, is shared
 * by all decoders for the rest of the run. Open then asks it for a codec and keeps that only if a
 * first picture was decoded. With nothing open, the getters give zeros, an empty frame and "at
 * end", so callers need no check of their own.
 */
#include "platform/video/VideoDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/video/VideoCodec.h"

namespace eng {

namespace {

// Follows the link Linux keeps to the running program. If that cannot be read the result is empty,
// and the library paths built from it become relative to the working directory.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

struct Library {
    CreateVideoCodecFn create = nullptr;
    std::string error;
};

// Opened once, on the first video, and kept for the rest of the run: beside the executable
// (the build folder) or in the installed library folder (<prefix>/lib/supplyrun).
const Library& VideoLibrary() {
    static Library lib;
    static std::once_flag once;
    // Runs once even when several threads ask together; the others wait for the result. A failure
    // is kept as well, so a library put in place later is not noticed until the next run.
    std::call_once(once, [] {
        const std::filesystem::path here = ExecutableFolder();
        std::vector<std::filesystem::path> candidates = {
            here / kVideoLibraryName, here / ".." / "lib" / "supplyrun" / kVideoLibraryName};
        std::string errors;
        for (const auto& path : candidates) {
            if (!std::filesystem::exists(path)) continue;
            void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                // A candidate that exists but does not load is noted and the next one is tried;
                // the notes reach the user only if no candidate works.
                errors += std::string(dlerror()) + "; ";
                continue;
            }
            if (auto fn = reinterpret_cast<CreateVideoCodecFn>(dlsym(handle, kCreateVideoCodecSymbol))) {
                lib.create = fn;
                Log::Info("video: decoder library " + path.lexically_normal().string());
                return;
            }
            errors += path.string() + " has no " + kCreateVideoCodecSymbol + "; ";
            dlclose(handle);
        }
        // Each note ends in "; ", so the last two characters are cut before the closing bracket.
        lib.error = "the video decoder library " + std::string(kVideoLibraryName) + " is missing or broken" +
                    (errors.empty() ? std::string() : " (" + errors.substr(0, errors.size() - 2) + ")");
    });
    return lib;
}

}  // namespace

bool VideoDecoder::LibraryAvailable(std::string* error) {
    const Library& lib = VideoLibrary();
    if (!lib.create && error) *error = lib.error;
    return lib.create != nullptr;
}

struct VideoDecoder::Impl {
    std::unique_ptr<VideoCodec> codec;
};

VideoDecoder::VideoDecoder() = default;
// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::Close() {
    impl_.reset();
}
bool VideoDecoder::IsOpen() const {
    return impl_ != nullptr;
}

bool VideoDecoder::Open(const std::string& path, std::string& error) {
    Close();
    const Library& lib = VideoLibrary();
    if (!lib.create) {
        error = "cannot play " + path + ": " + lib.error;
        return false;
    }
    // Built in a local and moved into impl_ only on success, so a non-null impl_ means a codec
    // with a decoded picture. On failure the local frees the codec and the decoder stays closed,
    // the former video having been closed already.
    auto d = std::make_unique<Impl>();
    d->codec.reset(lib.create(kMaxSide));
    if (!d->codec || !d->codec->Open(path, error)) return false;
    impl_ = std::move(d);
    return true;
}

int VideoDecoder::Width() const {
    return impl_ ? impl_->codec->CurrentFrame().width : 0;
}
int VideoDecoder::Height() const {
    return impl_ ? impl_->codec->CurrentFrame().height : 0;
}
double VideoDecoder::FrameRate() const {
    return impl_ ? impl_->codec->FrameRate() : 0;
}
double VideoDecoder::Duration() const {
    return impl_ ? impl_->codec->Duration() : 0;
}
double VideoDecoder::EndTime() const {
    return impl_ ? impl_->codec->EndTime() : 0;
}
bool VideoDecoder::AtEnd() const {
    return !impl_ || impl_->codec->AtEnd();
}
void VideoDecoder::AdvanceTo(double seconds) {
    if (impl_) impl_->codec->AdvanceTo(seconds);
}

const VideoFrame& VideoDecoder::CurrentFrame() const {
    // Static, so that the returned reference stays valid when nothing is open.
    static const VideoFrame none;
    return impl_ ? impl_->codec->CurrentFrame() : none;
}

}  // namespace eng
