#!/usr/bin/env bash
# Start-up to the painted main window, side by side with a bare Win32 program
# that opens one window of the same size and with one that shows the same
# system controls as the main window (bench/startup/ControlsWindow.cpp), all
# under the same Wine with a warm wineserver, in one run:
#   bench/startup-compare.sh [rounds]     (default 15)
#
# The probe (bench/startup/StartupProbe.cpp) starts the programs in turn,
# from inside one Wine session, and stops each clock once the main window and
# every window in it have been painted. Corvale opens a copy of the sample
# document, named in its settings with the start-up mode that shows the
# window (opened under its own name, the sample would first show its notice
# and wait for a click). Everything runs in a scratch Wine prefix, removed at
# the end. Prints each program's median, its working set once painted, the
# ratio against the goal (1.5, stretch 1.25), both of the medians and as the
# median of each round's own ratio, each program's time over the window with
# the system's controls, Corvale's start phase by phase (its own marks,
# written when CORVALE_STARTUP_TRACE asks for them), the system libraries it
# has loaded beyond the bare window's, and the machine's load before and
# after (the ratio holds under load; the times do not).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

ROUNDS="${1:-15}"

"$ROOT/scripts/setup" >/dev/null
configure_windows "$BUILD/win64" x86_64
cmake --build "$BUILD/win64" -j "$JOBS" --target Corvale BareWindow ControlsWindow StartupProbe >/dev/null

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

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
start_xvfb
start_wine "$work/prefix"
"$ROOT/scripts/wine-run" regedit /S "$(winpath "$work/settings.reg")"

# The program as built carries its line tables (about 15 MB of debugging
# information); a copy without it, as a release would ship, runs beside it.
mkdir "$work/app"
cp "$BUILD/win64/app/"{Corvale.exe,Corvale.chm,AlarmStart.wav,TimerEnd.wav} "$work/app/"
x86_64-w64-mingw32-strip "$work/app/Corvale.exe"

bare="$(winpath "$BUILD/win64/bench/startup/BareWindow.exe")"
controls="$(winpath "$BUILD/win64/bench/startup/ControlsWindow.exe")"
built="$(winpath "$BUILD/win64/app/Corvale.exe")"
stripped="$(winpath "$work/app/Corvale.exe")"
probe="$BUILD/win64/bench/startup/StartupProbe.exe"
# Two rounds first that are not counted: DLLs and fonts into the caches.
"$ROOT/scripts/wine-run" "$probe" 2 "$bare" "$controls" "$built" "$stripped" >/dev/null
"$ROOT/scripts/wine-run" "$probe" "$ROUNDS" "$bare" "$controls" "$built" "$stripped" | tr -d '\r' >"$work/result"

names=("bare window" "system's controls window" "Corvale as built" "Corvale without debug info")
printf '%-26s %10s %8s %8s %9s %11s %8s %7s %7s %9s\n' program "median ms" min max "shown ms" "working set" windows ratio paired "over ctl"
awk -v names="${names[0]}|${names[1]}|${names[2]}|${names[3]}" '
    BEGIN { split(names, name, "|") }
    $1 == "result" { n = $2 + 1; line[n] = $0 }
    END {
        split(line[1], b); split(line[2], c)
        for (i = 1; i <= n; ++i) {
            split(line[i], f)
            printf "%-26s %10s %8s %8s %9s %8.1f MB %8s %7.2f %7.2f %+9.1f\n", name[i], f[4], f[6], f[8], f[10],
                   f[12] / 1024, f[14], f[4] / b[4], f[16], f[4] - c[4]
        }
    }' "$work/result"
echo "ratio: median start to the painted main window over the bare window's; goal at most 1.5, stretch 1.25 ($ROUNDS rounds)"
echo "paired: the median of each round's time over the bare window's in the same round (drift of the session cancels)"
echo "over ctl: ms over the window that only makes and shows the main window's system controls"
echo "working set, windows: the program's, at the moment its window was painted (medians)"

# Corvale's own phase marks (platform/StartupTrace.h), on the probe's time
# line from the process's creation, medians over the rounds.
for i in 2 3; do
    echo
    echo "phases of ${names[$i]} (ms, medians):"
    printf '  %8s %8s  %s\n' "at" "phase" "ends with"
    awk -v i="$i" '$1 == "phase" && $2 == i {
        name = $5; for (f = 6; f <= NF; f++) name = name " " $f
        printf "  %8s %8s  %s\n", $3, $4, name
    }' "$work/result"
done
echo
echo "libraries loaded at the painted window beyond the bare window's:"
awk '$1 == "module" && $2 == 0 { bare[$3] = 1 }
     $1 == "module" && $2 == 3 && !($3 in bare) { printf "  %s", $3 }
     END { print "" }' "$work/result"
echo
echo "load average (1, 5, 15 min): before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)"
