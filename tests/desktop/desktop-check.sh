#!/usr/bin/env bash
# The real program on a real X server: its own Xvfb display under a window
# manager, driven with xdotool and wmctrl as a user would.
#
#   desktop-check.sh PROGRAM SQDB_INIT [WINDOW_MANAGER]
#
# WINDOW_MANAGER is matchbox-window-manager (the default) or openbox.
# Needs Xvfb, xdotool, wmctrl, xmessage, ImageMagick and sqlite3 (scripts/setup.sh).
set -uo pipefail

program=$(realpath "$1")
sqdbInit=$(realpath "$2")
manager=${3:-matchbox-window-manager}

work=$(mktemp -d)
xvfb= wm= app= other=

stop() { # stops one process of ours by its id, and waits for it
    [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
    return 0
}
cleanup() {
    stop "$other"; stop "$app"; stop "$wm"; stop "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "desktop check ($manager) FAILED: $*" >&2
    [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
    exit 1
}

# within SECONDS COMMAND...: runs COMMAND until it succeeds; false when it
# has not within the time.
within() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

# wait_for SECONDS WHAT COMMAND...: as within, and fails the check when
# COMMAND has not succeeded in time.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    within "$seconds" "$@" || fail "$what did not happen within $seconds s"
}

# ---- the display and the window manager
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 10 "Xvfb starting" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
case "$manager" in
matchbox-window-manager) matchbox-window-manager -use_titlebar yes >"$work/wm.log" 2>&1 & ;;
openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
*) fail "unknown window manager $manager" ;;
esac
wm=$!
wait_for 10 "the window manager starting" wmctrl -m >/dev/null 2>&1

export QT_QPA_PLATFORM=xcb LANG=ja_JP.UTF-8 QTWEBENGINE_DISABLE_SANDBOX=1 XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# ---- what the user sees
windows_of_program() { # the program's top-level windows, as the window manager lists them
    local list
    # A window closing while it is listed fails the list: list again.
    until list=$(wmctrl -lp 2>/dev/null); do sleep 0.05; done
    awk -v pid="$app" '$3 == pid { print $1 }' <<<"$list"
}
window_count() { windows_of_program | wc -l; }
has_windows() { [ "$(window_count)" -eq "$1" ]; }
gone() { ! windows_of_program | grep -qx "$1"; }
main_window() { # the program's first window: the main window
    windows_of_program | head -n1
}
program_active() { # the main window or a box of the program has the activation
    local active window
    active=$(xdotool getactivewindow 2>/dev/null) || return 1
    for window in $(windows_of_program); do [ "$((window))" = "$active" ] && return 0; done
    return 1
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; }
running() { kill -0 "$app" 2>/dev/null; }
ended() { ! running; }

start_in() { # starts the program in the folder given
    (cd "$1" && exec "$program") >"$work/program.log" 2>&1 &
    app=$!
    wait_for 30 "the program's window appearing" has_windows_at_least 1
}
has_windows_at_least() { [ "$(window_count)" -ge "$1" ]; }

# The number of pixels of the entry fields' focus blue, or of the selection
# that a field reached shows over it, where the indicator name field stands on
# the indicator page.
name_field_blue() {
    import -window "$(main_window)" -crop 240x80+100+50 +repage png:- 2>/dev/null |
        convert png:- -fill 'rgb(1,2,3)' -opaque 'rgb(0,0,255)' -opaque 'rgb(0,120,215)' \
            -fill black +opaque 'rgb(1,2,3)' -fill white -opaque 'rgb(1,2,3)' \
            -format '%[fx:round(mean*w*h)]' info:
}
focus_in_name_field() { [ "$(name_field_blue)" -gt 1000 ]; }

# The releases grid of the indicator page, as pixels.
releases_grid() {
    import -window "$(main_window)" -crop 540x260+10+160 +repage rgb:- 2>/dev/null | md5sum
}

ends_within() { # SECONDS WHAT
    wait_for "$1" "$2" ended
    wait "$app" 2>/dev/null
    app=
}

no_box_for() { # SECONDS: the main window stays alone that long
    local end=$((SECONDS + $1))
    while [ $SECONDS -lt $end ]; do
        running || fail "the program ended by itself"
        local count
        count=$(window_count)
        [ "$count" -eq 1 ] || fail "another box appeared ($count windows of the program)"
        sleep 0.2
    done
}

# Another program's window takes the activation, then the user comes back to
# the program's window.
leave_and_come_back() {
    LANG=C xmessage -title elsewhere "another program" &
    other=$!
    wait_for 10 "the other program's window appearing" eval "xdotool search --name '^elsewhere\$' >/dev/null"
    local elsewhere main
    elsewhere=$(xdotool search --name '^elsewhere$' | head -n1)
    xdotool windowactivate "$elsewhere" 2>/dev/null
    wait_for 10 "the other program's window taking the activation" is_active "$elsewhere"
    sleep 1 # away for a moment, as a user is: the toolkit reports a shorter absence not at all
    main=$(main_window)
    xdotool windowactivate "$main" 2>/dev/null
    wait_for 10 "the program's window taking the activation back" program_active
    stop "$other"
    other=
}

# Declines the box of a failing start: Escape answers No to the offer of a
# dictionary, or closes the error box; the error box that follows a No is
# closed with Return.
decline_the_start() {
    local box
    box=$(windows_of_program | tail -n1)
    xdotool key Escape
    wait_for 5 "the box closing on Escape" gone "$box"
    if within 3 has_windows_at_least 2; then
        box=$(windows_of_program | tail -n1)
        xdotool key Return
        wait_for 5 "the error box closing on Return" gone "$box"
    fi
}

tables_of() { sqlite3 "$1" "select group_concat(name) from (select name from sqlite_master where type = 'table' order by name)"; }

# ---- an empty folder: one box, declined, none again, the window closes
mkdir "$work/empty"
start_in "$work/empty"
wait_for 30 "the box at the start" has_windows_at_least 2
sleep 1
has_windows 2 || fail "more than one box at the start ($(window_count) windows)"
decline_the_start
no_box_for 4
# The user mends nothing and comes back from another program: the start runs
# again and says so again, once.
leave_and_come_back
wait_for 10 "the box of the start run again on coming back" has_windows_at_least 2
decline_the_start
no_box_for 2
wmctrl -ic "$(main_window)"
ends_within 5 "the program ending on the window manager's close"
echo "empty folder: one box, none again after it but on coming back from another program; the window manager's close ends the program"

# ---- an empty folder, the offer of the dictionary answered Yes
mkdir "$work/new"
start_in "$work/new"
wait_for 30 "the box at the start" has_windows_at_least 2
box=$(windows_of_program | tail -n1)
xdotool key Return # Yes is the offer's default
wait_for 5 "the box closing on Return" gone "$box"
wait_for 10 "the dictionary written into the new SQDB.DB (was the box at the start the offer to make it?)" \
    test -s "$work/new/SQDB.DB"
wait_for 10 "the focus in the name field of the indicator page" focus_in_name_field
no_box_for 2
xdotool key alt+c
ends_within 5 "the program ending on Alt+C"
tables=$(tables_of "$work/new/SQDB.DB")
[ "$tables" = "AAATBN,AAATST,AAEIL,AAFXL,AFX,AINDX,WEBBRW" ] ||
    fail "the new folder's tables are '$tables', not the dictionary and the five data tables"
echo "new folder: Yes made the dictionary and the tables, the start ended in the name field"

# ---- the demo folder: leaving for another program and coming back changes nothing
"$sqdbInit" "$work/demo" --sample >/dev/null || fail "sqdb-init could not make the demo folder"
start_in "$work/demo"
wait_for 30 "the indicator page with the focus in the name field" focus_in_name_field
no_box_for 1
xdotool key Down # the next indicator: a start run again would show the first one
sleep 1
before=$(releases_grid)
leave_and_come_back
no_box_for 2
focus_in_name_field || fail "the name field lost the focus after coming back"
[ "$(releases_grid)" = "$before" ] || fail "the releases shown changed after coming back: the start ran again"
xdotool key alt+c
ends_within 5 "the program ending on Alt+C"
echo "demo folder: coming back from another program reloaded nothing, Alt+C ended the program"

echo "desktop check ($manager) passed"
