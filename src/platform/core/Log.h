#pragma once
// Engine log: levels, standard error, an optional file, and a capture hook for tests
// (some log lines are part of the game's behaviour, so tests read them). A message is one line
// everywhere: control characters and invalid UTF-8 in it are written as escapes ("\n", "\x1b").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    // Lines below this level are not written to standard error (the file and captures get all).
    static void SetConsoleLevel(LogLevel level);
    // Appends every line to this file from now on; an empty path closes it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // The message as every log line writes it: one line, its controls escaped.
    static std::string Escape(std::string_view message);
};

// Collects every log line written while it lives. Nested captures all see the lines.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;  // any line containing text
    int Count(std::string_view text) const;      // lines equal to text
    void Clear() { lines_.clear(); }

  private:
    friend class Log;
    std::vector<std::string> lines_;
};

}  // namespace eng
