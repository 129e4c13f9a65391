/*
 * Turns each message into one harmless line, then sends it to standard error, the open file and
 * the live captures. Escaping happens before the lock is taken; the shared state behind State() is
 * used under its mutex. Captures enter and leave the list through their constructor and
 * destructor.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel console = LogLevel::Info;
    std::FILE* file = nullptr;
    std::vector<LogCapture*> captures;
};
// Built on first use, so static initialisers in other files can log already.
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// The length of the well-formed UTF-8 sequence at s[i] that is not a C1 control character
// (U+0080..U+009F, which some terminals obey like escapes); 0 when there is none.
size_t PrintableSequence(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = b(i);
    const size_t n = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    // The length check must precede the loop, which reads up to s[i + n - 1].
    if (n == 0 || lead > 0xf4 || i + n > s.size()) return 0;
    // Keeps the lead byte's payload bits: for c3 a9, n is 2, the mask is 0x1f, and 3 << 6 | 0x29
    // gives U+00E9.
    unsigned code = lead & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        code = code << 6 | (b(i + k) & 0x3f);
    }
    // Indexed by n. The two-byte entry is 0xa0 rather than 0x80, which also turns away the C1
    // controls: c2 85 decodes to 0x85 and is refused.
    static constexpr unsigned kLeast[] = {0, 0, 0xa0, 0x800, 0x10000};  // overlong below
    if (code < kLeast[n] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

// Every byte that could end the line or steer a terminal is written as an escape, so a stored
// string cannot forge a log line or repaint the screen; plain text passes as it is.
std::string_view Escaped(std::string_view m, std::string& buffer) {
    const auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7f; };
    size_t i = 0;
    while (i < m.size() && plain(static_cast<unsigned char>(m[i]))) ++i;
    if (i == m.size()) return m;
    buffer.assign(m.substr(0, i));
    while (i < m.size()) {
        const auto c = static_cast<unsigned char>(m[i]);
        if (plain(c)) {
            buffer += char(c);
            ++i;
        } else if (size_t n = c >= 0x80 ? PrintableSequence(m, i) : 0) {
            buffer.append(m.substr(i, n));
            i += n;
        } else {
            // Room for the longest form, "\x1b": four characters and the terminator.
            char escape[5];
            if (c == '\n' || c == '\r' || c == '\t')
                std::snprintf(escape, sizeof escape, "\\%c", c == '\n' ? 'n' : c == '\r' ? 'r' : 't');
            else
                std::snprintf(escape, sizeof escape, "\\x%02x", c);
            buffer += escape;
            // Only one byte is skipped, so decoding resumes right after a bad lead: e2 followed by
            // 'A' becomes "\xe2A".
            ++i;
        }
    }
    return buffer;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
    std::string buffer;
    const std::string_view message = Escaped(raw, buffer);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.console)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        // Flushed per line, so the lines before a crash are not lost in the stream's buffer.
        std::fflush(s.file);
    }
    for (LogCapture* c : s.captures) c->lines_.emplace_back(message);
}

std::string Log::Escape(std::string_view message) {
    std::string buffer;
    // Copied into a string because the view may point into the local buffer.
    return std::string(Escaped(message, buffer));
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().console = level;
}

bool Log::OpenFile(const std::string& path) {
    // Must run before the lock below: CloseFile takes the same mutex, which is not recursive.
    CloseFile();
    if (path.empty()) return true;
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::lock_guard lock(State().mutex);
    // After a failed open this stores null, so logging goes on without a file.
    State().file = f;
    return f != nullptr;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    // Compares whole lines as captured: escaped, and without the "[level]" prefix.
    return int(std::count(lines_.begin(), lines_.end(), text));
}

}  // namespace eng
