#!/usr/bin/env bash
# Start-up to the painted main window, side by side with a bare Win32 program
# that opens one window of the same size, both under the same Wine with a
# warm wineserver, in one run:
#   bench/startup-compare.sh [rounds]     (default 15)
#
# The probe (bench/startup/StartupProbe.cpp) starts the two programs in turn,
# from inside one Wine session, and stops each clock once the main window and
# every window in it have been painted. Corvale opens a copy of the sample
# document, named in its settings with the start-up mode that shows the
# window (opened under its own name, the sample would first show its notice
# and wait for a click). Everything runs in a scratch Wine prefix, removed at
# the end. Prints each program's median, the ratio, and the goal (1.25).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

ROUNDS="${1:-15}"

"$ROOT/scripts/setup" >/dev/null
configure_windows "$BUILD/win64" x86_64
cmake --build "$BUILD/win64" -j "$JOBS" --target Corvale BareWindow StartupProbe >/dev/null

work="$(mktemp -d)"
cleanup() {
    stop_wine
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Wine's path of a host file: the host's root is drive Z:.
winpath() { echo "Z:${1//\//\\}"; }

cp "$BUILD/win64/app/Sample.cvl" "$work/Bench.cvl"
doc="$(winpath "$work/Bench.cvl")"
# The settings are read in a fixed order and the reading ends at the first
# missing value, so every value up to the document's name is written.
cat >"$work/settings.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Velquor\\Corvale 2]
"MainFormWidth"=dword:00000192
"MainFormHeight"=dword:00000104
"MainFormLeft"=dword:00000064
"MainFormTop"=dword:00000064
"CalFormWidth"=dword:00000000
"CalFormHeight"=dword:00000000
"LockOnIdle"=dword:00000000
"LockOnMinimize"=dword:00000000
"IdleTime"=dword:0001d4c0
"StartupMode"=dword:00000002
"ActivateHotKey"="Ctrl+Shift+M"
"LogonHotKey"="Ctrl+Shift+L"
"PasswordHotKey"="Ctrl+Shift+P"
"Shortcuts"=""
"MinimizeOnClose"=dword:00000000
"AutoSave"=dword:00000001
"FileName"="${doc//\\/\\\\}"
REG

start_xvfb
start_wine "$work/prefix"
"$ROOT/scripts/wine-run" regedit /S "$(winpath "$work/settings.reg")"

# The program as built carries its debugging information (some 40 MB, which
# Wine reads in whole when it loads the image); a copy without it, as a
# release would ship, runs beside it.
mkdir "$work/app"
cp "$BUILD/win64/app/"{Corvale.exe,Corvale.chm,AlarmStart.wav,TimerEnd.wav} "$work/app/"
x86_64-w64-mingw32-strip "$work/app/Corvale.exe"

bare="$(winpath "$BUILD/win64/bench/startup/BareWindow.exe")"
built="$(winpath "$BUILD/win64/app/Corvale.exe")"
stripped="$(winpath "$work/app/Corvale.exe")"
probe="$BUILD/win64/bench/startup/StartupProbe.exe"
# Two rounds first that are not counted: DLLs and fonts into the caches.
"$ROOT/scripts/wine-run" "$probe" 2 "$bare" "$built" "$stripped" >/dev/null
"$ROOT/scripts/wine-run" "$probe" "$ROUNDS" "$bare" "$built" "$stripped" | tr -d '\r' >"$work/result"

printf '%-26s %10s %8s %8s %11s %7s\n' program "median ms" min max "shown ms" ratio
awk 'BEGIN { split("bare window|Corvale as built|Corvale without debug info", name, "|") }
     NR == 1 { bare = $3 }
     { printf "%-26s %10s %8s %8s %11s %7.2f\n", name[NR], $3, $5, $7, $9, $3 / bare }' "$work/result"
echo "ratio: median start to the painted main window over the bare window's; goal at most 1.25 ($ROUNDS rounds)"
