#!/bin/sh
# Plays a scenario in a fresh home and checks the simulator's exit status, and that the transcript holds the
# expected lines in their order (each a piece of one transcript line; lines in between may be anything, so
# the hooks a new feature installs do not upset the check).
# usage: check_transcript.sh SIMULATOR SCENARIO EXPECTED_STATUS EXPECTED_LINES
sim=$1 scenario=$2 expected_status=$3 expected_lines=$4
transcript=$(mktemp)
trap 'rm -f "$transcript"' EXIT
"$sim" --fresh run "$scenario" >"$transcript" 2>&1
status=$?
if [ "$status" -ne "$expected_status" ]; then
    cat "$transcript"
    echo "exit status $status, expected $expected_status" >&2
    exit 1
fi
line=0
while IFS= read -r want; do
    found=$(tail -n +"$((line + 1))" "$transcript" | grep -n -F -m 1 -- "$want" | cut -d: -f1)
    if [ -z "$found" ]; then
        cat "$transcript"
        echo "missing, after transcript line $line: $want" >&2
        exit 1
    fi
    line=$((line + found))
done <"$expected_lines"
