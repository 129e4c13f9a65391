/*
 * Reads whole regular files into strings and lists the regular files of a folder. ReadFile opens
 * the path, judges kind and size on the open descriptor, then copies in chunks up to the caller's
 * bound, closing the descriptor on each way out. A refused or failed read returns false with a
 * message; ListFolder reports no error.
 */
#include "platform/device/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace eng::assets {

// Shortens exact multiples only, so a bound is never rounded: 67108864 gives "64 MiB", 1048577
// gives "1048577 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
    // Not blocking: a pipe in the file's place must not wait for a writer before fstat refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": " +
                (S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
        close(fd);
        return false;
    }
    const std::string tooLarge = path + " is larger than " + SizeText(maxBytes);
    // A file of exactly maxBytes passes; a refusal here leaves out untouched.
    if (std::uintmax_t(st.st_size) > maxBytes) {
        error = tooLarge;
        close(fd);
        return false;
    }
    // Read to the end, not to the size fstat gave: the file may grow meanwhile, up to the bound.
    out.clear();
    out.reserve(std::size_t(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        // Tested before appending, so out never exceeds maxBytes; after a failure here it keeps
        // the chunks already read.
        if (out.size() + std::size_t(n) > maxBytes) {
            error = tooLarge;
            close(fd);
            return false;
        }
        out.append(chunk, std::size_t(n));
    }
    close(fd);
    return true;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec at construction, so the loop never runs.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng::assets
