#!/bin/sh
# tarnel-lab settings: a written file shows back every value given, in UTF-8.
set -eu
lab="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/Tarnel.ini"

"$lab" settings write "$file" LanguageIndex=20 LastTypedName=Иван SaveGif=1 GifDelay=250 \
  PassportCountry=6-054 BoardAddress=http://example.org/b.php >/dev/null
[ "$(tr -cd '\n' < "$file" | wc -c)" -eq 35 ]
[ "$(tr -cd '\r' < "$file" | wc -c)" -eq 35 ]
shown=$("$lab" settings show "$file")
for line in LanguageIndex=20 LastTypedName=Иван SaveGif=1 GifDelay=250 PassportCountry=6-054 \
            BoardAddress=http://example.org/b.php PassportNick=Incognito CardDesign=0; do
  echo "$shown" | grep -qx "$line" || { echo "missing $line"; exit 1; }
done
grep -q "example.org" "$file" && { echo "address stored in plain"; exit 1; }

# What the program would not read back is refused, naming the setting: out of range, a port no
# socket can use, a font name the reader stops at, a passport behind an empty name.
for refused in FlySpeed=7 NoSuchSetting=1 ServerPort=abc ServerPort=0 ServerPort=65536 \
               ServerPort=-1 SmallFont=A "LastTypedName= PassportNick=Bob"; do
  status=0
  # shellcheck disable=SC2086 # the last case is two words
  "$lab" settings write "$file" $refused 2>"$dir/err" || status=$?
  [ "$status" -eq 2 ] || { echo "accepted $refused"; exit 1; }
  setting=$(echo "$refused" | sed 's/.* //; s/=.*//')
  grep -q "$setting" "$dir/err" || { echo "no word of $setting in: $(cat "$dir/err")"; exit 1; }
done
"$lab" settings write "$dir/port.ini" ServerPort=80 >/dev/null
"$lab" settings show "$dir/port.ini" | grep -qx ServerPort=80
# A refused write leaves the file as it was.
"$lab" settings show "$file" | grep -qx GifDelay=250
echo ok
