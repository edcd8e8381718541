#!/bin/sh
# packages_test.sh BUILD: builds the tarnel and tarnel-server packages with cpack, unpacks them
# with dpkg -x into a throw-away root, checks what they declare and lay out, then starts the
# installed game (offscreen, ending by itself) and the installed club server from there.
set -eu
build=$1
work=$(mktemp -d)
server_pid=""
ftp_pid=""
radio_pid=""
cleanup() {
  for pid in $server_pid $ftp_pid $radio_pid; do
    kill "$pid" 2>/dev/null || true
  done
  [ -z "$radio_pid" ] || sleep 1  # the radio stops its icecast and sources on the signal
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
has() {  # has LIST ITEM...: every ITEM is named in the comma-separated LIST
  list=$1
  shift
  for item in "$@"; do
    case ", $list," in *", $item"[\ ,]*) ;; *) fail "\"$item\" missing from: $list" ;; esac
  done
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
game=$(ls "$work"/out/tarnel_*.deb)
server=$(ls "$work"/out/tarnel-server_*.deb)

# What each package declares: the libraries found by shlibdeps and the run-time extras.
has "$(dpkg-deb -f "$game" Depends)" libqt6widgets6 libqt6network6 libgstreamer1.0-0 libcurl4 \
  libgif7 libzip4 fonts-comic-neue fonts-terminus-otb fonts-wqy-microhei \
  gstreamer1.0-plugins-bad timgm6mb-soundfont
has "$(dpkg-deb -f "$server" Depends)" libsqlite3-0 libpq5 libmicrohttpd12 libsodium23 adduser
has "$(dpkg-deb -f "$server" Recommends)" vsftpd icecast2 tarnel
[ "$(dpkg-deb -f "$game" Section)" = games ] || fail "tarnel's section"
dpkg-deb -e "$server" "$work/control"
for script in postinst prerm postrm; do
  [ -x "$work/control/$script" ] && sh -n "$work/control/$script" || fail "$script"
done

root=$work/root
dpkg -x "$game" "$root"
dpkg -x "$server" "$root"
program=$root/usr/lib/tarnel/Tarnel
[ "$(readlink "$root/usr/bin/tarnel")" = ../lib/tarnel/Tarnel/Tarnel ] || fail "bin/tarnel link"
for f in Tarnel Tarnel.res Tarnel.clb Tarnel.net QelCards06A.dll QelCVoice3.dll QelRadio02.dll \
         Help/Tarnel_Eng.html; do
  [ -s "$program/$f" ] || fail "program folder lacks $f"
done
for f in Tarnel.ini Tarnel.usr; do
  [ ! -e "$program/$f" ] || fail "the package ships a run's $f"
done
[ -s "$root/usr/share/applications/io.github.tarnel.Tarnel.desktop" ] || fail "desktop entry"
[ -s "$root/usr/share/metainfo/io.github.tarnel.Tarnel.metainfo.xml" ] || fail "metainfo"
# Each icon is a PNG of the size its folder names.
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/io.github.tarnel.Tarnel.png
  python3 - "$icon" "$size" <<'PY' || fail "icon $size"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (size, size) else 1)
PY
done
for f in usr/bin/tarnel-club-server usr/bin/tarnel-tournament-server \
         usr/lib/tarnel-server/photo-ftp usr/lib/tarnel-server/radio \
         usr/lib/tarnel-server/radio-station; do
  [ -x "$root/$f" ] || fail "$f"
done
for unit in tarnel-club-server tarnel-tournament-server tarnel-photo-ftp tarnel-radio; do
  grep -q '^ExecStart=/usr/' "$root/usr/lib/systemd/system/$unit.service" || fail "$unit unit"
done
for f in club-help/router.html club-media/QelRadio.rad club-media/musik/_playlist.html \
         tarnel-server.conf; do
  [ -s "$root/usr/share/tarnel-server/$f" ] || fail "server data lacks $f"
done

# The installed game, started through its link: it must find its folder behind the link, run,
# write its settings on closing and end by itself.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
status=0
env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen TARNEL_QUIT_AFTER_START=1 \
  timeout 120 "$root/usr/bin/tarnel" > "$work/game.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the installed game ended with $status"; }
[ -s "$program/Tarnel.ini" ] || [ -s "$home/data/tarnel/Tarnel/Tarnel.ini" ] ||
  { cat "$work/game.log"; fail "the installed game wrote no settings"; }
[ ! -e "$root/usr/bin/Tarnel.ini" ] || fail "the game took the link's folder for its own"

# The servers read the installed configuration; the photo and radio scripts' settings come from
# the club server's reading of it.
conf=$root/usr/share/tarnel-server/tarnel-server.conf
settings=$("$root/usr/bin/tarnel-club-server" --config "$conf" --print-settings)
for line in photos=/var/lib/tarnel-server/club/photos ftp_port=8021 \
            radio_media=/usr/share/tarnel-server/club-media radio_port=8034; do
  printf '%s\n' "$settings" | grep -qx "$line" || fail "settings lack $line: $settings"
done
# The installed club server, on the installed configuration with its folders moved into the
# throw-away root and a free loopback port, serves the installed help page.
sed -e "s#= /usr/#= $root/usr/#" -e "s#= /var/lib/tarnel-server#= $work/var#" \
  -e "s/^#secret = @SECRET@/secret = test/" "$conf" > "$work/tarnel-server.conf"
"$root/usr/bin/tarnel-club-server" --config "$work/tarnel-server.conf" --port 0 \
  --listen 127.0.0.1 > "$work/club.out" 2> "$work/club.err" &
server_pid=$!
python3 - "$work/club.out" "$root/usr/share/tarnel-server/club-help/router.html" <<'PY' ||
import sys, time, urllib.request
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    text = open(sys.argv[1]).read()
    if text.startswith("listening "):
        port = text.split()[1].rsplit(":", 1)[1]
        page = urllib.request.urlopen(f"http://127.0.0.1:{port}/help/router.html", timeout=10).read()
        sys.exit(0 if page == open(sys.argv[2], "rb").read() else 1)
    time.sleep(0.1)
sys.exit(1)
PY
  { cat "$work/club.err"; fail "the installed club server"; }
[ -s "$work/var/club/club.sqlite" ] || fail "the club server made no store in its data folder"

# The photo upload and the radio services' scripts, unpacked, on free loopback ports: an
# anonymous upload lands in the club's photo folder; the station's sources reach its icecast2.
ports=$(python3 -c '
import socket
s = [socket.socket() for _ in range(3)]
for x in s: x.bind(("127.0.0.1", 0))
print(" ".join(str(x.getsockname()[1]) for x in s))')
set -- $ports
cat > "$work/services.conf" <<CONF
[club]
data = $work/var/club
music = $root/usr/share/tarnel-server/club-media/musik
[photo_ftp]
listen = 127.0.0.1
port = $1
passive_ports = $2-$2
passive_address = 127.0.0.1
[radio]
listen = 127.0.0.1
port = $3
CONF
mkdir -p "$work/ftp-run" "$work/radio-run"
RUNTIME_DIRECTORY=$work/ftp-run "$root/usr/lib/tarnel-server/photo-ftp" "$work/services.conf" \
  > "$work/ftp.log" 2>&1 &
ftp_pid=$!
RUNTIME_DIRECTORY=$work/radio-run "$root/usr/lib/tarnel-server/radio" "$work/services.conf" \
  > "$work/radio.log" 2>&1 &
radio_pid=$!
python3 - "$1" "$3" <<'PY' || { cat "$work/ftp.log" "$work/radio.log"; fail "photo upload or radio"; }
import ftplib, io, json, sys, time, urllib.request
deadline = time.monotonic() + 30
def retry(step):
    while True:
        try:
            return step()
        except (OSError, EOFError, ftplib.Error, ValueError, KeyError):
            if time.monotonic() > deadline:
                raise
            time.sleep(0.2)
def upload():
    f = ftplib.FTP()
    f.connect("127.0.0.1", int(sys.argv[1]), timeout=5)
    f.login()
    f.storbinary("STOR upload.jpg", io.BytesIO(b"\xff\xd8photo"))
    f.quit()
retry(upload)
def mounts():
    url = f"http://127.0.0.1:{sys.argv[2]}/status-json.xsl"
    status = json.loads(urllib.request.urlopen(url, timeout=5).read())
    sources = status["icestats"]["source"]
    names = {s["listenurl"].rsplit("/", 1)[1] for s in (sources if isinstance(sources, list) else [sources])}
    if names != {"tarnel.mp3", "waltz.mp3", "night.mp3"}:
        raise ValueError(names)
retry(mounts)
PY
[ "$(cat "$work/var/club/photos/upload.jpg")" = "$(printf '\377\330photo')" ] ||
  fail "the upload did not land in the photo folder"
echo "packages: $(basename "$game") $(basename "$server")"
