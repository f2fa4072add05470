#pragma once
// The program's windows on Qt. The application object is made on first need, so a run
// that shows nothing never touches the display.

#include <QApplication>
#include <memory>

#include "services/Session.h"

namespace caprello {

class BrowseWebDialog;
class PreviewWarningDialog;

// How long a host call runs before the waiting window appears.
inline constexpr int kWaitingWindowDelayMs = 1000;

// True when a display (or a display-less Qt platform) has been named in the environment.
bool DisplayAvailable();

class QtDesktop : public Desktop {
public:
    QtDesktop(int& argc, char** argv);
    ~QtDesktop() override;

    void show(const std::string& text, const std::string& title) override;
    bool showPreviewWarning(const std::string& text) override;
    void loadHelpOwner(Session& session) override;
    void showDialog(Session& session, std::string_view word) override;
    void showBrowseWeb(Session& session, BrowseWebReceiver& receiver) override;
    // Once a window is up, the call is a busy wait that keeps the windows painting and after
    // kWaitingWindowDelay shows the waiting window. A run that shows nothing shows none.
    void runHostCall(const std::function<void(const KeepWaiting&)>& call) override;

    // Runs the event loop until the last visible window has closed.
    void runWhileWindowsOpen();

private:
    // Makes the application object; without a display says so on standard error and exits 1.
    void needDisplay(const std::string& what);

    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QWidget> helpOwner_;
    std::unique_ptr<PreviewWarningDialog> warning_;
    std::unique_ptr<QWidget> dialog_;
    std::unique_ptr<BrowseWebDialog> browseWeb_;
};

} // namespace caprello
