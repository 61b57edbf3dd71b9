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

bare="$(winpath "$BUILD/win64/bench/startup/BareWindow.exe")"
ours="$(winpath "$BUILD/win64/app/Corvale.exe")"
probe="$BUILD/win64/bench/startup/StartupProbe.exe"
# Two rounds first that are not counted: DLLs and fonts into the caches.
"$ROOT/scripts/wine-run" "$probe" 2 "$bare" "$ours" >/dev/null
"$ROOT/scripts/wine-run" "$probe" "$ROUNDS" "$bare" "$ours" | tr -d '\r' >"$work/result"

bare_ms="$(awk 'NR == 1 { print $3 }' "$work/result")"
ours_ms="$(awk 'NR == 2 { print $3 }' "$work/result")"
printf '%-12s %10s %8s %8s %14s\n' program "median ms" "min" "max" "shown (ms)"
awk '{ n = (NR == 1 ? "bare window" : "Corvale"); printf "%-12s %10s %8s %8s %14s\n", n, $3, $5, $7, $9 }' \
    "$work/result"
awk -v o="$ours_ms" -v b="$bare_ms" 'BEGIN { printf "ratio %.2f (goal at most 1.25) over %d rounds\n", o / b, '"$ROUNDS"' }'
