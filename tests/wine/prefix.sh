#!/usr/bin/env bash
# Starts or stops the Wine prefix that a test run uses.
#   prefix.sh start PREFIX   make the prefix if needed, start a persistent wineserver
#   prefix.sh stop PREFIX    stop that wineserver
set -eu
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
case "$action" in
  start)
    mkdir -p "$WINEPREFIX"
    # A server of an earlier run may still be up or shutting down: end it
    # first, so that the persistent server below is the only one.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
      wineboot -i </dev/null >/dev/null 2>&1
      wineserver -w
    fi
    # The server and the services that the first Wine process starts
    # (winedevice, plugplay, ...) stay up for the whole run; they are started
    # here, detached from any test's output, or ctest would wait for them.
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot </dev/null >/dev/null 2>&1
    # No crash debugger: with a display it opens a dialog and a crashing
    # program would hang the run instead of failing its test.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
      /v Debugger /t REG_SZ /d '' /f </dev/null >/dev/null 2>&1 || true
    # No window manager under Xvfb: without this, Wine waits about two
    # seconds for every top-level window it hides or destroys.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1 || true
    ;;
  stop)
    wineserver -k || true
    ;;
  *)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
