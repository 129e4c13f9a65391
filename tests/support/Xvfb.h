#pragma once
// A virtual X display for tests and benchmarks that need a real window: starts Debian's Xvfb
// on a free display number and points DISPLAY at it; stops it when destroyed. Ok() is false
// (with the reason in Why()) when Xvfb is missing or does not come up: callers skip.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace test_support {

class Xvfb {
  public:
    explicit Xvfb(int width = 1280, int height = 800) {
        const char* paths[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        std::string binary;
        for (const char* p : paths)
            if (access(p, X_OK) == 0) binary = p;
        if (binary.empty()) {
            why_ = "Xvfb is not installed";
            return;
        }
        // A display number no other server holds (several tests may run at once).
        for (int n = 90 + int(getpid() % 400); n < 1000 && display_ < 0; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(lock)) continue;
            display_ = n;
        }
        if (display_ < 0) {
            why_ = "no free X display number";
            return;
        }
        const std::string name = ":" + std::to_string(display_);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid_ = fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl(binary.c_str(), "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) {
            why_ = "cannot start Xvfb";
            return;
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
        for (int i = 0; i < 100; ++i) {  // up to 5 s
            if (std::filesystem::exists(socket)) {
                setenv("DISPLAY", name.c_str(), 1);
                unsetenv("WAYLAND_DISPLAY");
                unsetenv("SDL_VIDEODRIVER");
                ok_ = true;
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                why_ = "Xvfb exited at start";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why_ = "Xvfb did not come up";
    }
    Xvfb(const Xvfb&) = delete;
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    bool Ok() const { return ok_; }
    const std::string& Why() const { return why_; }

  private:
    pid_t pid_ = -1;
    int display_ = -1;
    bool ok_ = false;
    std::string why_;
};

}  // namespace test_support
