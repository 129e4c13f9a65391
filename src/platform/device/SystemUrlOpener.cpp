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
    std::string program = program_;
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};

    // The opener tells us through this pipe whether its exec failed: it closes on a successful
    // exec (close-on-exec) and carries errno otherwise.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("device: cannot start " + program_ + " (" + std::strerror(errno) + ")");
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        const int e = errno;
        close(report[0]);
        close(report[1]);
        Log::Error("device: cannot start " + program_ + " (" + std::strerror(e) + ")");
        return false;
    }
    if (child == 0) {
        // The middle process exits at once so the opener is adopted by init and never left a
        // zombie of ours; the game does not wait for the browser.
        close(report[0]);
        setsid();
        pid_t opener = fork();
        if (opener < 0) {
            int e = errno;
            if (write(report[1], &e, sizeof e) < 0) _exit(1);
            _exit(1);
        }
        if (opener != 0) _exit(0);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        execvp(argv[0], argv);
        int e = errno;
        if (write(report[1], &e, sizeof e) < 0) _exit(127);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (n == ssize_t(sizeof execError)) {
        Log::Error("device: cannot start " + program_ + " (" + std::strerror(execError) + ")");
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace eng
