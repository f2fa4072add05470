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
        cmake -S "$caprello_root" -B "$caprello_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2 || return 1
    fi
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$caprello_build" -j"$(nproc)" "${targets[@]}" >&2
}

# What building the program needs, and what running it uses (xdg-open for pages).
caprello_packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev xdg-utils)

# What the tests use besides: the host-link tests start an X server of their own (Xvfb)
# and drive a dialog with xdotool.
caprello_test_packages+=(xvfb xdotool)
