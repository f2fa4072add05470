#include "platform/Process.h"

#include "platform/PosixSupport.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace caprello {
namespace {

using posix::Fd;

// Moves a descriptor above 0, 1 and 2, so that placing the pipe ends on the child's
// standard descriptors never overwrites another end.
int AboveStandardDescriptors(int fd)
{
    if (fd > 2)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

// A pipe whose ends are closed on exec.
bool MakePipe(Fd& readEnd, Fd& writeEnd)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd = Fd(AboveStandardDescriptors(fds[0]));
    writeEnd = Fd(AboveStandardDescriptors(fds[1]));
    return readEnd.isOpen() && writeEnd.isOpen();
}

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Waits for the child; its exit code, or -1 when it did not exit normally.
int WaitForExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) == -1) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts argv with its standard input and output (and error, unless stderrFd is -1) on the
// given descriptors, as the leader of a new process group. The child gets the default
// action for SIGPIPE even if this program ignores it.
bool Spawn(const std::vector<std::string>& argv, int stdinFd, int stdoutFd, int stderrFd, pid_t& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> pointers = ArgvPointers(argv);
    const int error = posix_spawnp(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);

    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

// Reads what the pipe holds right now, without waiting for more.
void ReadWhatIsThere(Fd& fromChild, std::string& output)
{
    int pending = 0;
    if (!fromChild.isOpen() || ioctl(fromChild.get(), FIONREAD, &pending) != 0)
        return;
    const size_t start = output.size();
    output.resize(start + static_cast<size_t>(pending));
    size_t got = 0;
    while (got < static_cast<size_t>(pending)) {
        const ssize_t n = ::read(fromChild.get(), output.data() + start + got, static_cast<size_t>(pending) - got);
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            break;
    }
    output.resize(start + got);
}

// How often the child's exit, the clock and keepWaiting are looked at.
constexpr std::chrono::milliseconds kSlice{10};

// Feeds input to the child while collecting what it writes, until the child has exited
// or the limits stop it.
void Exchange(pid_t pid, Fd& toChild, Fd& fromChild, const std::string& input, const RunLimits& limits,
              ProcessResult& result)
{
    posix::SigpipeBlocker blockSigpipe;
    fcntl(toChild.get(), F_SETFL, fcntl(toChild.get(), F_GETFL) | O_NONBLOCK);
    fcntl(fromChild.get(), F_SETFL, fcntl(fromChild.get(), F_GETFL) | O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const std::optional<Clock::time_point> deadline =
        limits.timeLimit ? std::optional(Clock::now() + *limits.timeLimit) : std::nullopt;

    size_t written = 0;
    if (input.empty())
        toChild.close();

    char buffer[65536];
    while (true) {
        int status = 0;
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid || (waited < 0 && errno != EINTR)) {
            // Everything it wrote is in the pipe now; a child of its own may hold the pipe
            // open for as long as it likes.
            ReadWhatIsThere(fromChild, result.output);
            result.exitStatus = waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return;
        }
        if ((deadline && Clock::now() >= *deadline) || (limits.keepWaiting && !limits.keepWaiting())) {
            kill(-pid, SIGKILL);
            WaitForExit(pid);
            result.stopped = true;
            return;
        }

        pollfd fds[2];
        nfds_t count = 0;
        pollfd* readable = nullptr;
        pollfd* writable = nullptr;
        if (fromChild.isOpen()) {
            readable = &fds[count++];
            *readable = {fromChild.get(), POLLIN, 0};
        }
        if (toChild.isOpen()) {
            writable = &fds[count++];
            *writable = {toChild.get(), POLLOUT, 0};
        }
        if (poll(fds, count, static_cast<int>(kSlice.count())) <= 0)
            continue;

        if (writable && writable->revents != 0) {
            const ssize_t n = ::write(toChild.get(), input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                toChild.close(); // the child stopped reading
            if (written == input.size())
                toChild.close();
        }

        if (readable && readable->revents != 0) {
            const ssize_t n = ::read(fromChild.get(), buffer, sizeof buffer);
            if (n > 0)
                result.output.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                fromChild.close();
        }
    }
}

} // namespace

ProcessResult RunAndCapture(const std::vector<std::string>& argv, const std::string& input, const RunLimits& limits)
{
    ProcessResult result;
    if (argv.empty())
        return result;

    Fd childStdin, toChild, fromChild, childStdout;
    if (!MakePipe(childStdin, toChild) || !MakePipe(fromChild, childStdout))
        return result;

    pid_t pid = 0;
    if (!Spawn(argv, childStdin.get(), childStdout.get(), limits.errorFd, pid))
        return result;
    childStdin.close();
    childStdout.close();

    result.started = true;
    Exchange(pid, toChild, fromChild, input, limits, result);
    return result;
}

bool StartDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;

    // The grandchild reports a failed exec here; a successful exec closes the pipe empty.
    Fd errorRead, errorWrite;
    if (!MakePipe(errorRead, errorWrite))
        return false;
    std::vector<char*> pointers = ArgvPointers(argv);

    const pid_t intermediate = fork();
    if (intermediate < 0)
        return false;
    if (intermediate == 0) {
        // Only async-signal-safe calls from here on.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            signal(SIGPIPE, SIG_DFL);
            execvp(pointers[0], pointers.data());
            const int error = errno;
            ssize_t ignored = ::write(errorWrite.get(), &error, sizeof error);
            (void)ignored;
            _exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            ssize_t ignored = ::write(errorWrite.get(), &error, sizeof error);
            (void)ignored;
        }
        _exit(0);
    }

    errorWrite.close();
    WaitForExit(intermediate);

    int error = 0;
    ssize_t n;
    while ((n = ::read(errorRead.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return n == 0;
}

} // namespace caprello
