#!/bin/bash
# Caprello EDIT through the real dialog on a private X server: the selection comes in on
# standard input, Return presses OK and Escape cancels; standard output is what an editor's
# filter puts in place of the selection.
# Usage: edit_in_dialog.sh PROGRAM_FOLDER
set -u
program=$1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2> /dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb names it once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export HOME=$work/home
mkdir -p "$HOME"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM CAPRELLO_AUTOMATION_PATH CAPRELLO_REGISTRY

snippet() { "$program/caprello-snippet" "$@" | tr '\r' '\n'; }

# Runs EDIT on the file $1, presses the key $2 in its first window, and leaves standard
# output in $work/out.
edit() {
    "$program/Caprello" EDIT < "$1" > "$work/out" 2> "$work/err" &
    app=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" 2> /dev/null | head -n1)
    if [ -z "$window" ]; then
        fail "no window for $1"
    else
        xdotool windowfocus "$window" 2> /dev/null
        sleep 0.3
        xdotool key "$2" 2> /dev/null
    fi
    for _ in $(seq 100); do
        kill -0 "$app" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2> /dev/null; then
        fail "EDIT still running after $2 on $1"
        kill "$app"
    fi
    wait "$app" 2> /dev/null
    app=
}

# A Current Date made before the year mend, in the middle of a selection.
{
    printf '<p>Today is '
    snippet CURRENTDATE 'cmbFormat=#3' 'txtSeparator=-' \
        | sed 's/if (whichYear < 1000) whichYear = whichYear + 1900;/if (whichYear <= 99) whichYear = whichYear + 1900;/'
    printf '</p>\n'
} > "$work/date.htm"
grep -q 'whichYear <= 99' "$work/date.htm" || fail "the old Current Date fixture was not made"

edit "$work/date.htm" Escape
cmp -s "$work/date.htm" "$work/out" || fail "Cancel did not give the selection back unchanged"

edit "$work/date.htm" Return
{ printf '<p>Today is '; snippet CURRENTDATE 'cmbFormat=#3' 'txtSeparator=-'; printf '</p>\n'; } > "$work/expected"
cmp -s "$work/expected" "$work/out" || { fail "OK did not write today's Current Date with the same settings"; diff "$work/expected" "$work/out" | head -n 20; }

# A Jump List: its rows and choices come back in the dialog, and OK keeps them.
snippet JUMPLIST --row Home index.htm --row "Tom's news" news.htm optOnClick=1 'txtListHeader=Pick one' \
    cmbTargetFrame=main > "$work/jump.htm"
edit "$work/jump.htm" Return
strip_id() { "$program/caprello-snippet" --read "$1" | sed 's/ --snippet-id [0-9]*//'; }
[ -n "$(strip_id "$work/jump.htm")" ] || fail "the Jump List fixture does not read"
[ "$(strip_id "$work/jump.htm")" = "$(strip_id "$work/out")" ] || { fail "the Jump List lost settings"; strip_id "$work/out"; }

# A modern Clock, inline and for the shared script: OK writes it in the same form, also where
# the wizards write the other form; a classic one stays classic.
for form in --modern --shared-script ''; do
    "$program/caprello-snippet" CLOCK $form 'cmbFormat=#1' > "$work/clock.htm"
    other=classic
    [ -z "$form" ] && other=modern
    CAPRELLO_OUTPUT=$other edit "$work/clock.htm" Return
    [ -n "$(strip_id "$work/clock.htm")" ] || fail "the ${form:-classic} Clock fixture does not read"
    [ "$(strip_id "$work/clock.htm")" = "$(strip_id "$work/out")" ] || { fail "EDIT did not keep the ${form:-classic} Clock's form"; strip_id "$work/out"; }
done

# No snippet at all: a message says so (Return closes it) and the text comes back.
printf 'just some text\n' > "$work/plain.htm"
edit "$work/plain.htm" Return
cmp -s "$work/plain.htm" "$work/out" || fail "a selection without a snippet was not given back"

[ "$failures" -eq 0 ] && echo "EDIT: all passed"
exit "$((failures > 0))"
