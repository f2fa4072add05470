// Starts a command under X and waits for its first top-level window to be mapped.
// Prints the milliseconds from the start to the mapping and the peak resident memory (KiB)
// of the process that owns the window, then ends that process.
//
//   window_probe COMMAND [ARG...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Returns -1 when the window does not name its process.
long WindowPid(Display* display, Window window)
{
    // True means the atom is only looked up, not created, so None says that no client has used the
    // property.
    Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return -1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib delivers 32-bit items as an array of long, even where long has 64 bits, hence the cast
    // below.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// A line "VmHWM:   5120 kB" gives 5120: stol skips the blanks and stops at the unit.
long PeakKiB(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe COMMAND [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    // Selected and synced before the fork, so that even a very quick window's mapping is reported.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        // Leaves the child without running the exit handlers or flushing the buffers it shares
        // with the parent.
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Override-redirect windows, such as menus and tooltips, do not count.
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        // Taken before the property and /proc are read, to keep their cost out.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        long pid = WindowPid(display, event.xmap.window);
        long peak = pid > 0 ? PeakKiB(pid) : -1;
        std::printf("%.2f %ld\n", ms, peak);
        // The owner may be a descendant of the child, so both are ended. The check matters: kill
        // with -1 would signal every process it may.
        if (pid > 0)
            kill(static_cast<pid_t>(pid), SIGKILL);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        break;
    }
    XCloseDisplay(display);
    return 0;
}
