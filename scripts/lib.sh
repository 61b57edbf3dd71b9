# Shared by scripts/test and scripts/run: locations and the Wine environment.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${CORVALE_BUILD:-$ROOT/build}"
CACHE="${CORVALE_CACHE:-$HOME/.cache/corvale}"
JOBS="${CORVALE_JOBS:-$(nproc)}"
# Builds that a build starts (the sample writer for the build machine) run no
# more compilers at once than the outer one.
export CMAKE_BUILD_PARALLEL_LEVEL="$JOBS"

# The cross-built OpenSSL is kept per version, build recipe and target; a new
# recipe (different Configure options) is built beside the old one.
OPENSSL_RECIPE=r3
openssl_prefix() { # the cross-built OpenSSL for a target
    ls -d "$CACHE"/openssl-*-"$OPENSSL_RECIPE-$1" 2>/dev/null | sort -V | tail -n 1
}

# One compiler cache for every flavour and every clone on this machine, kept
# beside the OpenSSL cache; paths under the source root are hashed relative to
# it, so a clone in another folder hits the same entries.
export CCACHE_DIR="${CCACHE_DIR:-$CACHE/ccache}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# The Windows flavours use precompiled headers: the cache may then trust the
# header's defines and timestamps (it still hashes its contents).
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Every unit of those flavours includes a precompiled header of 50 to 130 MB,
# which the cache would read and hash again at every call: a hit took 0.66 s.
# The cache keeps each file's hash by its inode and times instead (0.05 s).
export CCACHE_INODECACHE=1

# configure <dir> <args...>: once, then CMake re-runs itself as needed. The
# compiler launcher is looked up here, when a build folder is configured, not
# when this file is sourced: on a fresh machine scripts/setup installs ccache
# in between, and the first run should already fill the cache. A folder
# configured before ccache was there gets it on its next run.
configure() {
    local dir="$1"; shift
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
    elif [ "${#launcher[@]}" -gt 0 ] && ! grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:.*=ccache$' "$dir/CMakeCache.txt"; then
        cmake -S "$ROOT" -B "$dir" "${launcher[@]}" >/dev/null
    fi
}

configure_windows() { # configure_windows <dir> <x86_64|i686> <args...>
    local dir="$1" target="$2"; shift 2
    local ossl
    ossl="$(openssl_prefix "$target")"
    configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-$target.cmake" \
        -DCORVALE_OPENSSL_ROOT="$ossl" "$@"
}

# What start_xvfb and start_wine started, for stop_wine: a run may start
# more than one display and prefix.
XVFB_PIDS=()
WINE_PREFIXES=()
WINESERVER_PIDS=()
# The system's keyboard descriptions, with one change: the stock symbols
# also put "(" and ")" alone on two multimedia keycodes (I187, I188). The X
# library finds those first, and Wine's key scan maps no virtual key to them,
# so neither character could be typed on our displays. Made once per copy of
# the system's files.
xkb_dir() {
    local system=/usr/share/X11/xkb stamp dir
    stamp="$(cat "$system/symbols/inet" | md5sum | cut -c1-12)"
    dir="$CACHE/xkb-$stamp"
    if [ ! -f "$dir/.made" ]; then
        rm -rf "$dir.tmp"
        mkdir -p "$CACHE"
        cp -r "$system" "$dir.tmp"
        sed -i '/key <I18[78]>.*paren\(left\|right\)/d' "$dir.tmp/symbols/inet"
        touch "$dir.tmp/.made"
        rm -rf "$dir"
        mv "$dir.tmp" "$dir"
    fi
    echo "$dir"
}

# Starts a private Xvfb display (24-bit) and sets DISPLAY to it.
start_xvfb() {
    local n xkb
    xkb="$(xkb_dir)"
    for n in $(seq 90 189); do
        { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -xkbdir "$xkb" >/dev/null 2>&1 &
        local pid=$!
        sleep 0.5
        if kill -0 "$pid" 2>/dev/null; then
            XVFB_PIDS+=("$pid")
            export DISPLAY=":$n"
            return 0
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}

# Prepares a private prefix and starts a persistent wineserver for it;
# stop_wine stops exactly the processes started here.
start_wine() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    mkdir -p "$WINEPREFIX"
    # Wine's background services must not inherit our pipes, or CTest would
    # wait for them for ever.
    wineboot_cmd=/usr/lib/wine/wine64
    [ -x "$wineboot_cmd" ] || wineboot_cmd=wine
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        WINELOADER="$wineboot_cmd" "$wineboot_cmd" wineboot --init </dev/null >/dev/null 2>&1
    fi
    local server=/usr/lib/wine/wineserver64
    [ -x "$server" ] || server=wineserver
    "$server" -p </dev/null >/dev/null 2>&1 &
    WINESERVER_PIDS+=($!)
    WINE_PREFIXES+=("$WINEPREFIX")
    # Start the session's services now, detached from our pipes: started on
    # demand by a test (loading uxtheme does), they would hold CTest's pipes.
    WINELOADER="$wineboot_cmd" "$wineboot_cmd" wineboot </dev/null >/dev/null 2>&1 || true
    # A crashing program ends at once with a backtrace on stderr instead of
    # waiting on Wine's crash dialog, which nobody clicks on the virtual
    # display (the test would hang until CTest's timeout).
    wine_user_value 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0 '"ShowCrashDialog"=dword:00000000'
}

# wine_user_value <key> <name> <type> <data> <the value as user.reg spells it>:
# sets a value of the prefix's user registry, unless it is already there
# (each reg command is a Wine start).
wine_user_value() {
    grep -qsF "$5" "$WINEPREFIX/user.reg" && return 0
    local loader=/usr/lib/wine/wine64
    [ -x "$loader" ] || loader=wine
    WINELOADER="$loader" "$loader" reg add "$1" /v "$2" /t "$3" /d "$4" /f </dev/null >/dev/null 2>&1 || true
}

# The virtual displays run no window manager, and Wine waits up to two
# seconds for one whenever a window it leaves to a window manager is shown or
# hidden: each dialog a test opened cost two seconds of waiting (31 s of the
# framework tests' 32). Windows that Wine manages itself, as it does for
# menus and pop-ups, come and go at once. For the tests' displays only:
# scripts/run keeps the user's window manager in charge.
wine_manages_windows() {
    wine_user_value 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N '"Managed"="N"'
}

stop_wine() {
    local server=/usr/lib/wine/wineserver64 prefix pid
    [ -x "$server" ] || server=wineserver
    for prefix in "${WINE_PREFIXES[@]}"; do
        WINEPREFIX="$prefix" "$server" -k </dev/null >/dev/null 2>&1 || true
    done
    for pid in "${WINESERVER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${XVFB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    WINE_PREFIXES=()
    WINESERVER_PIDS=()
    XVFB_PIDS=()
}
