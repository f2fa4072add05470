# Shared by run.sh and test.sh: installs what is missing, configures once, builds.
# Everything it says goes to standard error, so that a program's own output stays clean.

caprello_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
caprello_build="$caprello_root/build"

caprello_install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}" >&2
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq >&2 &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Builds the given targets, or everything.
caprello_build() {
    if [ ! -f "$caprello_build/CMakeCache.txt" ]; then
        local launcher=()
        # Rebuilds of a fresh clone are quick where a compiler cache is at hand.
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$caprello_root" -B "$caprello_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >&2 || return 1
    fi
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$caprello_build" -j"$(nproc)" "${targets[@]}" >&2
}

# What building the program needs, and what running it uses (xdg-open for pages).
caprello_packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev xdg-utils)

# --- The layout check of the C++ sources ---
caprello_test_packages+=(clang-format git)

# --- The calendar check: the tests without windows again at hard dates (libfaketime) ---
caprello_test_packages+=(faketime)

# --- Editor integrations: what their tests need (the editors, a private X display, xdotool,
# the test drivers' Python, man for the manual pages) ---
caprello_test_packages+=(vim-gtk3 neovim emacs-nox xvfb xauth xdotool fonts-dejavu-core python3 man-db)

# --- Desktop editor integrations (Kate, gedit, Bluefish, Geany): what their tests need (the
# editors, the Lua plugin, a private X display and session bus, the settings service that
# keeps gedit's plugin list, xdotool to press their keys) ---
caprello_test_packages+=(kate gedit gedit-plugins bluefish geany geany-plugin-lua xvfb xauth xdotool
    dbus-daemon dconf-service dconf-gsettings-backend libglib2.0-bin procps python3)

# What the desktop tests use: a private X server and keyboard (xvfb, xauth, xdotool), a D-Bus
# session and the accessibility bus (dbus, dbus-x11, at-spi2-core) and pyatspi to drive it.
caprello_test_packages+=(xvfb xauth xdotool dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi)

# --- Browser tests: the headless browsers every snippet is loaded in ---
caprello_test_packages+=(chromium firefox-esr)

# --- The modern form's checks: the Nu HTML Checker (npm vnu-jar) runs on Java; the browsers
# above, puppeteer-core, axe-core and, for the bench, Lighthouse come from npm (tests/modern) ---
caprello_test_packages+=(default-jre-headless)

# --- The web edition: emscripten builds it (its optimiser runs on node), a Python script
# makes its forms; its tests drive the browsers above through puppeteer-core from npm ---
caprello_packages+=(emscripten nodejs python3)
# npm comes with nodejs where node is not Debian's own.
command -v npm >/dev/null 2>&1 || caprello_test_packages+=(npm)

# --- The VS Code extension: packaged with @vscode/vsce and tested in code-server, both from npm
# on node 24 from npm; one of code-server's native modules builds against Kerberos ---
command -v npm >/dev/null 2>&1 || caprello_packages+=(npm)
caprello_test_packages+=(libkrb5-dev g++ make python3 chromium)
