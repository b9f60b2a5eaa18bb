#!/bin/sh
# Runs the command given on this X display with openbox managing its
# windows, as a desktop would: frames, title bars and placement.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Until openbox has taken the screen.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "openbox did not start" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
