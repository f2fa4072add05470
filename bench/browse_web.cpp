// Browse Web over a web of many pages: from the button to the Browse Web dialog painted with
// its list. The page list comes from an explorer server, a script that prints a prepared reply,
// as through CAPRELLO_AUTOMATION_PATH. Prints the time, the longest time the program went
// without handling its events (a timer ticks every 10 ms meanwhile) and the peak memory.
//
//   browse_web [PAGES] [LIMIT_MS]    default 1000000 pages; with LIMIT_MS, exits 1 when showing
//                                    the dialog took more processor time than that

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

#include "app/Caprello.h"
#include "app/PageList.h"
#include "app/QtDesktop.h"
#include "platform/ClockSnippetIds.h"

using namespace caprello;
namespace fs = std::filesystem;

namespace {

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Processor time used so far by this program and the servers it waited for, in milliseconds.
long CpuMs()
{
    long ms = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        ms += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    }
    return ms;
}

// A folder holding the explorer server and its reply, removed at the end.
struct ExplorerFolder {
    fs::path path;

    explicit ExplorerFolder(long pages)
    {
        std::string pattern = (fs::temp_directory_path() / "caprello-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
        std::ofstream reply(path / "reply", std::ios::binary);
        for (long i = 0; i < pages; ++i)
            reply << "Page " << i << " of the web\n"
                  << "pages/" << i / 1000 << "/page" << i << ".htm\n";
        std::ofstream server(path / "FrontPage.Explorer");
        server << "#!/bin/sh\nexec cat \"$(dirname \"$0\")/reply\"\n";
        server.close();
        fs::permissions(path / "FrontPage.Explorer", fs::perms::owner_all);
    }
    ~ExplorerFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

struct AnyField : BrowseWebReceiver {
    bool receiveBrowsedPage(std::int16_t, const std::string&) override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    const long pages = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long limitMs = argc > 2 ? std::atol(argv[2]) : 0;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ExplorerFolder explorer(pages);
    PosixAutomationOptions options;
    options.searchPath = std::vector<std::string>{explorer.path.string()};
    auto automation = MakePosixAutomationServer(options);
    auto registry = MakePosixRegistry(std::nullopt);
    auto shell = MakePosixShell();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QtDesktop desktop(qtArgc, argv);
    ImmediateEnd programEnd;
    ClockSnippetIds ids;
    ProgramHostLink hostLink;
    Session session{*automation, *registry, *shell, desktop, hostLink, programEnd, ids, explorer.path.string(), {}};
    AnyField field;
    const long peakBefore = PeakKiB();

    // The longest gap between two ticks of a 10 ms timer is the longest freeze.
    QElapsedTimer sinceTick;
    qint64 longestFreeze = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestFreeze = std::max(longestFreeze, sinceTick.restart()); });

    QElapsedTimer total;
    qint64 shown = -1;
    long cpuAtButton = 0, cpuShown = 0;
    auto browseWebShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmBrowseWeb" && window->isVisible())
                return window;
        return static_cast<QWidget*>(nullptr);
    };
    auto report = [&] {
        std::printf(
            "%ld pages: Browse Web shown in %lld ms (%ld ms of processor time), longest freeze %lld ms, "
            "peak %ld KiB (%ld KiB before the button)\n",
            pages, static_cast<long long>(shown), cpuShown - cpuAtButton, static_cast<long long>(longestFreeze),
            PeakKiB(), peakBefore);
        std::fflush(stdout);
        // On a busy machine the clock runs on while others work: the limit is on processor time.
        app.exit(shown < 0 || (limitMs > 0 && cpuShown - cpuAtButton > limitMs) ? 1 : 0);
    };
    // Each tick: once the dialog is up, paint it at once and report a little later.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (shown >= 0)
            return;
        if (QWidget* window = browseWebShown()) {
            window->repaint();
            shown = total.elapsed();
            cpuShown = CpuMs();
            QTimer::singleShot(50, report);
        } else if (total.elapsed() > 600000) {
            report();
        }
    });
    QTimer::singleShot(0, [&] {
        sinceTick.start();
        ticker.start();
        total.start();
        cpuAtButton = CpuMs();
        OpenBrowseWeb(session, 0, field);
    });
    return app.exec();
}
