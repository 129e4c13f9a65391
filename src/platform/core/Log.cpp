/*
 * Writes each message to stderr, an optional file and the registered captures, all reached through
 * one shared state under one mutex. The console level filters stderr alone, so a message below it
 * still reaches the file and the captures. A capture registers itself when constructed and
 * collects messages until it is destroyed.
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
LogState& State() {
    // Built on first use, so logging from another file's static initialiser works.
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
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.console)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        // Flushed per message so that a crash of the process loses no line already written.
        std::fflush(s.file);
    }
    for (LogCapture* c : s.captures) c->lines_.emplace_back(message);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().console = level;
}

bool Log::OpenFile(const std::string& path) {
    // Must run before the lock below, because CloseFile takes the same non-recursive mutex. An
    // empty path or a failed open therefore leaves file logging off.
    CloseFile();
    if (path.empty()) return true;
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::lock_guard lock(State().mutex);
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
    // Without this, Write would append through a dangling pointer.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    // Compares whole messages, unlike Contains: a captured "ab" satisfies Contains("a") but adds
    // nothing to Count("a").
    return int(std::count(lines_.begin(), lines_.end(), text));
}

}  // namespace eng
