#!/bin/bash
# A tarnel-lab peer that breaks a rule on purpose against an honest one over loopback TCP: the
# honest side must end the game at once, naming what was broken, with status 1.
# Usage: peer_refuses_cheat.sh TARNEL_LAB round|answer
#   round:  the server deals a round with a card twice; the client refuses it
#   answer: the client answers against the rules; the server refuses the card
set -u
lab=$1 cheat=$2
dir=$(mktemp -d)
trap 'kill ${server:-} 2>/dev/null; rm -rf "$dir"' EXIT

if [ "$cheat" = round ]; then
  server_args=(--cheat round) client_args=() expect='protocol violation: round message with .* twice'
else
  server_args=() client_args=(--cheat answer) expect='protocol violation: move .* that (does not follow suit|neither follows suit nor trumps)'
fi

. "$(dirname "$0")/lab_server.sh"
start_lab_server "$lab" --games 1 --seed 7 --name Anna --timeout 20 "${server_args[@]}"

timeout 120 "$lab" peer --client "127.0.0.1:$port" --games 1 --seed 8 --name Boris --timeout 20 \
  "${client_args[@]}" >"$dir/client" 2>"$dir/client.err"
client_rc=$?
wait $server
server_rc=$?
cat "$dir/server" "$dir/server.err" "$dir/client" "$dir/client.err"

if [ "$cheat" = round ]; then honest_rc=$client_rc honest_err=$dir/client.err
else honest_rc=$server_rc honest_err=$dir/server.err; fi
[ "$honest_rc" -eq 1 ] || { echo "the honest side ended with $honest_rc"; exit 1; }
grep -Eq "$expect" "$honest_err" || { echo "no violation named"; exit 1; }
# Refused at once, not after the watchdog's time-out.
! grep -q 'time-out' "$honest_err" || exit 1
