#!/bin/sh
# Runs a command as a screen reader meets the program: on an X server of its
# own (Xvfb), with a private session bus carrying the accessibility bus
# (at-spi2-core), and Qt's bridge to that bus switched on. Exits 77, which
# CTest counts as skipped, where a part is not installed.
#   run_on_accessibility_bus.sh command [arguments...]
set -u
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd

skip() {
    echo "SKIP: $1 is not installed; the accessibility bus check needs it"
    exit 77
}

if [ "${1:-}" != --inside ]; then
    command -v Xvfb >/dev/null 2>&1 || skip "Xvfb (package xvfb)"
    command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session (package dbus)"
    command -v dbus-send >/dev/null 2>&1 || skip "dbus-send (package dbus)"
    [ -x "$launcher" ] && [ -x "$registry" ] || skip "at-spi2-core"
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        >/dev/null 2>&1 || skip "python3-gi with gir1.2-atspi-2.0"
    exec dbus-run-session -- sh "$0" --inside "$@"
fi
shift

work=$(mktemp -d)
pids=""
finish() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids="$pids $!"
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 100); do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
"$registry" >"$work/registry.log" 2>&1 &
pids="$pids $!"
# A reader's first call waits for the registry: wait until it owns its name
# on the accessibility bus (a loaded machine takes a while), then go on.
address=$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus org.a11y.Bus.GetAddress \
    2>/dev/null | tr -d ' ')
for _ in $(seq 200); do
    dbus-send --bus="$address" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true && break
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
"$@"
