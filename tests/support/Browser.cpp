/*
 * Loads a page file in headless Chromium or Firefox and hands back the serialised document, or a
 * reason for the failure. The environment picks the browser at each load. The Chromium path is a
 * single process run whose captured output is the document. The Firefox path keeps one browser
 * alive between loads and talks to it over a loopback socket with length-prefixed JSON messages,
 * one command and one reply at a time. The first failure of a Firefox session is kept, makes its
 * later commands return at once, and causes the next load to start a new browser. Small JSON
 * helpers write and read the string literals for that protocol.
 */
#include "tests/support/Browser.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/Text.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace caprello::test {

namespace {

// The path is made absolute because a file URL cannot express one relative to the working
// directory of the test.
std::string FileUrl(const std::string& pageFile)
{
    return "file://" + std::filesystem::absolute(pageFile).string();
}

LoadedPage LoadInChromium(const std::string& pageFile, const BrowserOptions& options)
{
    // Each load gets a profile of its own, so cookies, storage and cache of an earlier page cannot
    // affect this one. It is a local of this function, so it outlives the browser run below.
    TempFolder profile;
    std::vector<std::string> argv = {
        "chromium",
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + profile.path().string(),
    };
    // Without a budget the option is left out altogether, and the document is dumped once the page
    // has loaded.
    if (options.virtualTimeMs > 0)
        argv.push_back("--virtual-time-budget=" + std::to_string(options.virtualTimeMs));
    if (!options.userAgent.empty())
        argv.push_back("--user-agent=" + options.userAgent);
    // Makes Chromium print the serialised document to its standard output, which is how the page
    // ends up in result.output.
    argv.push_back("--dump-dom");
    argv.push_back(FileUrl(pageFile));
    ProcessResult result = RunAndCapture(argv, "");
    if (!result.started)
        return {false, {}, "chromium could not be started; is Debian's chromium installed?"};
    // The output goes back with the failure, so a test can show what was printed before the
    // browser ended, but loaded stays false.
    if (result.exitStatus != 0)
        return {false, result.output, "chromium ended with status " + std::to_string(result.exitStatus)};
    return {true, result.output, {}};
}

// A JSON string literal.
std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    // The bytes must be unsigned: with a signed char, the bytes of a multi-byte UTF-8 character
    // would be negative, pass the test for control characters below 0x20 and be escaped one by
    // one. As it is, they are copied unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            json += escape;
        } else {
            json += static_cast<char>(c);
        }
    }
    return json + "\"";
}

// Reads the JSON string literal starting at text[pos] ('"'); nullopt when there is none.
std::optional<std::string> ParseJsonString(const std::string& text, std::size_t pos)
{
    if (pos >= text.size() || text[pos] != '"')
        return std::nullopt;
    std::string out;
    // Reads four hex digits as a UTF-16 code unit.
    auto hex4 = [&](std::size_t at) { return std::stoul(text.substr(at, 4), nullptr, 16); };
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash, so an escaped quote is not taken for the
        // end of the literal.
        const char e = text.at(++i);
        switch (e) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            // i stands on the 'u' here. Adding 4 leaves it on the last hex digit, and the loop's
            // own increment then moves past the escape.
            unsigned long code = hex4(i + 1);
            i += 4;
            if (code >= 0xD800 && code < 0xDC00 && text.compare(i + 1, 2, "\\u") == 0) {
                code = 0x10000 + ((code - 0xD800) << 10) + (hex4(i + 3) - 0xDC00);
                i += 6;
            }
            AppendUtf8(out, code);
            break;
        }
        default: out += e; // \" \\ \/
        }
    }
    // The text ended before a closing quote, so the part read so far is dropped.
    return std::nullopt;
}

// Firefox ESR under Marionette, its remote protocol, in a fresh profile that reports the
// given user agent (the browser's own when empty). The browser runs in its own process
// group, which is killed with everything in it when the session ends (also when the test
// process dies first).
class FirefoxSession {
public:
    // The preferences have to be on disk before start(), since Firefox reads user.js as it starts.
    // Port 0 lets the system choose a free port, so sessions side by side do not collide; start()
    // learns the number from the profile. If start() fails, the command after it returns at once
    // and failure() keeps the cause from start().
    explicit FirefoxSession(std::string userAgent) : userAgent_(std::move(userAgent))
    {
        std::string prefs =
            "user_pref(\"marionette.port\", 0);\n"
            "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
            "user_pref(\"app.update.disabledForTesting\", true);\n"
            "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
            "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
            "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
            "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n";
        if (!userAgent_.empty()) {
            // "Mozilla/4.0 (compatible)" gives the version "4.0 (compatible)". An agent that does
            // not begin with "Mozilla/" is used whole.
            std::string version = userAgent_;
            if (version.rfind("Mozilla/", 0) == 0)
                version.erase(0, 8);
            prefs += "user_pref(\"general.useragent.override\", " + JsonString(userAgent_) + ");\n";
            prefs += "user_pref(\"general.appversion.override\", " + JsonString(version) + ");\n";
        }
        WriteFile(profile_ / "profile/user.js", prefs);
        start();
        command("WebDriver:NewSession", "{}");
    }

    // The negative process number addresses the whole group, so the browser's content processes go
    // too. The wait reaps the browser itself. Both happen before the members are destroyed, so the
    // browser has ended by the time profile_ goes.
    ~FirefoxSession()
    {
        if (socket_ >= 0)
            ::close(socket_);
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    FirefoxSession(const FirefoxSession&) = delete;
    FirefoxSession& operator=(const FirefoxSession&) = delete;

    const std::string& userAgent() const { return userAgent_; }
    // Empty while every command has succeeded.
    const std::string& failure() const { return failure_; }

    // Sends one command; its result object, or nullopt with failure() set.
    std::optional<std::string> command(const std::string& name, const std::string& parameters)
    {
        // After a failure the state of the connection is unknown: a late reply could be taken for
        // the answer to the next command. So nothing more is sent.
        if (!failure_.empty())
            return std::nullopt;
        // A command is an array of type 0, a running number, the name and the parameters. The
        // first one goes out as 31:[0,1,"WebDriver:NewSession",{}], where 31 counts the bytes
        // after the colon. The parameters are inserted as they stand, so callers must pass
        // finished JSON.
        const std::string message = "[0," + std::to_string(++lastId_) + "," + JsonString(name) + "," + parameters + "]";
        if (!sendAll(std::to_string(message.size()) + ":" + message))
            return fail("the connection to firefox-esr broke while sending " + name);
        std::optional<std::string> reply = receive();
        if (!reply)
            return fail("firefox-esr did not answer " + name);
        // A reply repeats the number of its command and has null in the error place when it
        // succeeded. Any other beginning, a wrong number included, counts as a refusal.
        const std::string success = "[1," + std::to_string(lastId_) + ",null,";
        if (reply->rfind(success, 0) != 0)
            return fail("firefox-esr refused " + name + ": " + *reply);
        // Cuts off the prefix and the closing bracket of the array: [1,3,null,{"value":null}] has
        // 25 characters, 10 of them prefix, which leaves the 14 of {"value":null}.
        return reply->substr(success.size(), reply->size() - success.size() - 1);
    }

private:
    // Keeps the first reason, since later ones would be mere consequences, and adds the browser's
    // log as it is at that moment. Returning nullopt lets command() report and leave in one
    // statement.
    std::nullopt_t fail(const std::string& why)
    {
        if (failure_.empty())
            failure_ = why + log();
        return std::nullopt;
    }

    std::string log() const
    {
        const std::string text = ReadFile(profile_ / "firefox.log");
        return text.empty() ? "" : "\nfirefox-esr said:\n" + text.substr(0, 4000);
    }

    void start()
    {
        const std::string profile = profile_ / "profile";
        const std::string logFile = profile_ / "firefox.log";
        // Taken before the fork, so the child can compare it with the parent it finds later.
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) {
            fail("cannot fork");
            return;
        }
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the test process died between the fork and the prctl call, the death signal will
            // not come. A changed parent reveals this, and the child ends itself.
            if (::getppid() != parent)
                ::_exit(127);
            // Both output streams go to the file that log() reads, so what the browser prints can
            // explain a failure.
            const int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = ::open("/dev/null", O_RDONLY);
            if (out >= 0 && in >= 0) {
                ::dup2(in, 0);
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            ::setenv("MOZ_CRASHREPORTER_DISABLE", "1", 1);
            // execvp returns only when it fails. The message after it then lands in the log file,
            // and the parent sees the early exit in its waiting loop.
            const char* argv[] = {"firefox-esr", "--headless",    "--marionette", "--no-remote",
                                  "--profile",   profile.c_str(), "about:blank",  nullptr};
            ::execvp(argv[0], const_cast<char* const*>(argv));
            ::dprintf(2, "cannot run firefox-esr: %s\n", std::strerror(errno));
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);

        // Marionette writes the port it listens on into the profile once it is ready.
        const std::filesystem::path portFile = std::filesystem::path(profile) / "MarionetteActivePort";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // The file can exist before its content is written, so an empty one means to go on
        // waiting.
        while (!std::filesystem::exists(portFile) || ReadFile(portFile).empty()) {
            int status = 0;
            // WNOHANG makes this a mere look: it gives 0 while the browser runs. Once it has
            // ended, this call has reaped it and the system may reuse the number, so pid_ is
            // cleared to keep the destructor from killing a stranger's group.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                fail("firefox-esr could not be started or ended at once; is Debian's firefox-esr installed?");
                return;
            }
            // The browser is still running here; pid_ stays set, so the destructor ends it.
            if (std::chrono::steady_clock::now() > deadline) {
                fail("firefox-esr did not open its remote port within 120 s");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const int port = std::atoi(ReadFile(portFile).c_str());

        // Close-on-exec keeps programs started later from inheriting the connection. The limits of
        // 120 s make a blocked send or receive return an error, so a hanging browser becomes a
        // failed load and not a test that never ends.
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::timeval limit{120, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        ::sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket_, reinterpret_cast<::sockaddr*>(&address), sizeof address) != 0) {
            fail("cannot connect to firefox-esr's remote port " + std::to_string(port));
            return;
        }
        // The greeting comes unasked and must be read here, or it would be taken for the reply to
        // the first command.
        if (!receive()) // the greeting
            fail("firefox-esr's remote port does not greet");
    }

    bool sendAll(const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // send may accept just part of the data, hence the loop. MSG_NOSIGNAL turns a broken
            // connection into an error return; otherwise SIGPIPE would end the test process.
            const ssize_t n = ::send(socket_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool receiveBytes(char* into, std::size_t count)
    {
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::recv(socket_, into + got, count - got, 0);
            // 0 means the browser closed the connection, a negative value an error or the time
            // limit. Either way the message is incomplete.
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    // One message: its length in decimal, a colon, then the JSON text.
    std::optional<std::string> receive()
    {
        // The length is read byte by byte, because its number of digits is unknown and a larger
        // read could swallow the start of the JSON text.
        std::string length;
        char c = 0;
        while (receiveBytes(&c, 1) && c != ':')
            length += c;
        // The loop also ends when the connection does; then c is not a colon.
        if (c != ':' || length.empty())
            return std::nullopt;
        std::string message(std::stoul(length), '\0');
        if (!receiveBytes(message.data(), message.size()))
            return std::nullopt;
        return message;
    }

    std::string userAgent_;
    TempFolder profile_;
    pid_t pid_ = -1;
    int socket_ = -1;
    int lastId_ = 0;
    std::string failure_;
};

// Starting Firefox takes seconds, so one browser serves the loads of a test process that ask
// for the same user agent; it is ended when the process ends, when a load asks for another
// user agent, or after a command has failed.
LoadedPage LoadInFirefox(const std::string& pageFile, const BrowserOptions& options)
{
    // Static, so it outlives the single load and is destroyed when the process exits normally.
    static std::unique_ptr<FirefoxSession> session;
    // The user agent is set through preferences at startup, so another agent needs another
    // browser. The old one is ended before the new one is started.
    if (session && (!session->failure().empty() || session->userAgent() != options.userAgent))
        session.reset();
    if (!session)
        session = std::make_unique<FirefoxSession>(options.userAgent);
    FirefoxSession& firefox = *session;

    // Each page gets a fresh tab, without the history and the timers of the page before.
    const std::optional<std::string> tab = firefox.command("WebDriver:NewWindow", "{\"type\":\"tab\"}");
    // The key is 10 characters long, so the handle's opening quote is expected at index 10 of the
    // result.
    const std::string handleKey = "{\"handle\":";
    const std::optional<std::string> handle =
        tab && tab->rfind(handleKey, 0) == 0 ? ParseJsonString(*tab, handleKey.size()) : std::nullopt;
    if (!handle)
        return {false, {}, "firefox-esr opened no tab: " + tab.value_or(firefox.failure())};
    // Opening a tab does not make it the current one, so CloseWindow closes the tab of the page
    // before. That order leaves the browser with a tab throughout. The switch must follow, since
    // the session's current tab is then gone.
    if (!firefox.command("WebDriver:CloseWindow", "{}") ||
        !firefox.command("WebDriver:SwitchToWindow", "{\"handle\":" + JsonString(*handle) + "}"))
        return {false, {}, firefox.failure()};
    // Navigate returns once the page has loaded; the page's time runs on from there, in real
    // time, so on a busy machine a page may see a little more time than Chromium gives it.
    if (!firefox.command("WebDriver:Navigate", "{\"url\":" + JsonString(FileUrl(pageFile)) + "}"))
        return {false, {}, firefox.failure()};
    std::this_thread::sleep_for(std::chrono::milliseconds(options.virtualTimeMs));
    const std::optional<std::string> source = firefox.command("WebDriver:GetPageSource", "{}");
    const std::string valueKey = "{\"value\":";
    if (!source || source->rfind(valueKey, 0) != 0)
        return {false, {}, firefox.failure().empty() ? "no page source in " + source.value_or("") : firefox.failure()};
    // Parsing stops at the literal's closing quote, so the brace after it does not matter.
    std::optional<std::string> dom = ParseJsonString(*source, valueKey.size());
    if (!dom)
        return {false, {}, "unreadable page source: " + *source};
    return {true, *dom, {}};
}

} // namespace

// The browser this run of the suite uses; Chromium when none is named.
Browser TestBrowser()
{
    // An unknown name, an empty one included, throws. Falling back to Chromium would let a
    // misspelt run pass without testing the browser it was meant for.
    const char* name = std::getenv("CAPRELLO_TEST_BROWSER");
    if (!name || std::string(name) == "chromium")
        return Browser::Chromium;
    if (std::string(name) == "firefox")
        return Browser::Firefox;
    throw std::invalid_argument(std::string("CAPRELLO_TEST_BROWSER names no known browser: ") + name);
}

// A script for the head of a test page: every script error of the page is appended, in
// brackets, to the attribute data-script-errors of the document element, where the
// serialised document shows it.
std::string ScriptErrorRecorder()
{
    // The attribute is missing at first, hence the || ''. Two errors a and b end up as [a][b].
    return "<script>window.onerror = function (message) {"
           " var root = document.documentElement;"
           " root.setAttribute('data-script-errors', (root.getAttribute('data-script-errors') || '') + '[' + message + "
           "']');"
           " };</script>";
}

// The search for the next quote finds the end of the value, because a quote inside an attribute is
// serialised as &quot;. Such entities are returned undecoded. A page without the attribute raised
// no recorded error and gives an empty string.
std::string ScriptErrors(const LoadedPage& page)
{
    const std::string attribute = "data-script-errors=\"";
    const std::size_t start = page.dom.find(attribute);
    if (start == std::string::npos)
        return {};
    const std::size_t end = page.dom.find('"', start + attribute.size());
    return page.dom.substr(start + attribute.size(), end - start - attribute.size());
}

LoadedPage LoadInBrowser(const std::string& pageFile, BrowserOptions options)
{
    return TestBrowser() == Browser::Firefox ? LoadInFirefox(pageFile, options) : LoadInChromium(pageFile, options);
}

// A minimal page holding a snippet in its body; script errors show in the document.
std::string PageWithSnippet(const std::string& snippet)
{
    // The recorder stands in the head so that its handler is installed before scripts in the
    // snippet run.
    return "<html><head><title>snippet</title>" + ScriptErrorRecorder() + "</head><body>\r\n<div id=\"snippet\">" +
           snippet + "</div>\r\n</body></html>\r\n";
}

} // namespace caprello::test
