#include "platform/Shell.h"

#include "platform/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace caprello {
namespace {

void CloseBoth(int fds[2])
{
    ::close(fds[0]);
    ::close(fds[1]);
}

// Runs argv with its standard output on standard error, and waits up to `patience` for its
// exit status. True when it exited with 0 or is still running by then. Nothing is left
// behind: the program runs below a watcher that the init process reaps.
bool RunAndWatch(const std::vector<std::string>& argv, std::chrono::milliseconds patience)
{
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        return false;
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);

    const pid_t intermediate = fork();
    if (intermediate < 0) {
        CloseBoth(status);
        return false;
    }
    if (intermediate == 0) {
        // Only async-signal-safe calls from here on. The watcher outlives the intermediate.
        if (fork() != 0)
            _exit(0);
        const pid_t program = fork();
        if (program == 0) {
            signal(SIGPIPE, SIG_DFL);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            execvp(pointers[0], pointers.data());
            _exit(127);
        }
        // The watcher holds nothing but its end of the status pipe, so that no reader of this
        // program's output waits on it while the document stays open.
        if (status[1] > 0)
            ::close_range(0, static_cast<unsigned>(status[1]) - 1, 0);
        ::close_range(static_cast<unsigned>(status[1]) + 1, ~0U, 0);
        int code = -1;
        int waited = 0;
        if (program > 0) {
            while (waitpid(program, &waited, 0) == -1 && errno == EINTR) {
            }
            if (WIFEXITED(waited))
                code = WEXITSTATUS(waited);
        }
        ssize_t ignored = ::write(status[1], &code, sizeof code);
        (void)ignored;
        _exit(0);
    }

    ::close(status[1]);
    int waited = 0;
    while (waitpid(intermediate, &waited, 0) == -1 && errno == EINTR) {
    }

    pollfd ready{status[0], POLLIN, 0};
    int polled;
    while ((polled = poll(&ready, 1, static_cast<int>(patience.count()))) < 0 && errno == EINTR) {
    }
    bool opened = polled == 0; // still running
    if (polled > 0) {
        int code = -1;
        ssize_t n;
        while ((n = ::read(status[0], &code, sizeof code)) < 0 && errno == EINTR) {
        }
        opened = n == sizeof code && code == 0;
    }
    ::close(status[0]);
    return opened;
}

class PosixShell : public Shell {
public:
    explicit PosixShell(std::chrono::milliseconds patience) : patience_(patience) {}

    bool openDocument(const std::string& target) override { return RunAndWatch({"xdg-open", target}, patience_); }

    bool run(const std::vector<std::string>& argv) override { return StartDetached(argv); }

private:
    std::chrono::milliseconds patience_;
};

} // namespace

std::unique_ptr<Shell> MakePosixShell(std::chrono::milliseconds patience)
{
    return std::make_unique<PosixShell>(patience);
}

} // namespace caprello
