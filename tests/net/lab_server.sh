# Sourced by the peer scripts: starts "tarnel-lab peer --server 0" in the background with the
# given further arguments, output in $dir/server and $dir/server.err, and waits for the port it
# chose. Sets $server (its pid) and $port; exits 1 when it does not listen.
# Usage: start_lab_server LAB ARGS...
start_lab_server() {
  local lab=$1
  shift
  timeout 300 "$lab" peer --server 0 "$@" >"$dir/server" 2>"$dir/server.err" &
  server=$!
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^port=//p' "$dir/server")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the server did not listen"
  cat "$dir/server.err"
  exit 1
}
