#include "platform/device/SystemUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace eng {

bool SystemUrlOpener::Launch(const std::string& address) {
    // Everything the child needs is built before fork: after it only async-signal-safe calls.
    char program[] = "xdg-open";
    std::string arg = address;
    char* argv[] = {program, arg.data(), nullptr};

    pid_t child = fork();
    if (child < 0) {
        Log::Error(std::string("device: cannot start xdg-open (") + std::strerror(errno) + ")");
        return false;
    }
    if (child == 0) {
        // The middle process exits at once so the opener is adopted by init and never left a
        // zombie of ours; the game does not wait for the browser.
        setsid();
        if (fork() != 0) _exit(0);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        execvp(program, argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace eng
