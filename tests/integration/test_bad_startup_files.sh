# The settings file and the autosave file of the last run, each in turn made something the
# program cannot simply read: NUL bytes, a file of 17 MiB, a folder, a named pipe, a file the
# user may not read, a link to nothing, a link into a read-only folder. For each the table
# gives what must happen: how many messages the start shows (each is closed as it comes),
# what becomes of the bad file by the end of the run, and whether the other file is written.
# Every start reaches its main window within a bound, and every run ends by its close button
# with exit code 0.
source "$(dirname "$0")/lib.sh"

START_BOUND=5  # seconds from the launch to the main window, messages closed as they come
AUTOSAVE="Kelvaro Tools.ini"
SETTINGS="Kelvaro.ini"
chmod 711 "$TMP"  # an ordinary user's run below must reach its folder

# An ordinary user for the run that must not read its file: root reads every file.
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    AS_USER=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    cp "${XAUTHORITY:-$HOME/.Xauthority}" "$TMP/xauth" 2>/dev/null || : >"$TMP/xauth"
    chmod 644 "$TMP/xauth"
  else
    AS_USER=(none)
  fi
fi

# describe PATH: what lies at the path (kind, size and checksum of a file)
describe() {
  if [ -L "$1" ] && [ ! -e "$1" ]; then
    echo "dangling link"
  elif [ -p "$1" ]; then
    echo "named pipe"
  elif [ -d "$1" ]; then
    echo "folder"
  elif [ -f "$1" ]; then
    echo "$([ -L "$1" ] && echo "link to ")file $(stat -L -c %s "$1") $(md5sum <"$1" 2>/dev/null | cut -c1-8)"
  else
    echo "nothing"
  fi
}

# whole PATH: a file as the program writes it, beginning with its [General] section
whole() { [ -f "$1" ] && head -c 9 "$1" | grep -q '^\[General\]'; }

# close_boxes PID: closes every message box of the run that shows; prints how many
close_boxes() {
  local ids id n=0
  ids="$(xdotool search --all --onlyvisible --pid "$1" --name '^Kelvaro$' 2>/dev/null || true)"
  for id in $ids; do
    "$XCLOSE" "$id" && n=$((n + 1))
  done
  echo "$n"
}

# bad KIND PATH: makes the bad file
bad() {
  case "$1" in
    nul) printf '[General]\r\nSoftware=Kelvaro\r\n\0\0\0\r\n[Options]\r\nGridSizeX=20\0\r\n' >"$2" ;;
    huge) head -c $((17 * 1024 * 1024)) /dev/zero | tr '\0' 'x' >"$2" ;;
    folder) mkdir "$2" ;;
    pipe) mkfifo "$2" ;;
    unreadable) printf '[General]\r\n' >"$2" && chmod 000 "$2" ;;
    dangling) ln -s "$(dirname "$2")/gone.ini" "$2" ;;
    readonly)
      mkdir -p "$TMP/ro-$3"
      printf '[General]\r\nSoftware=Kelvaro\r\n' >"$TMP/ro-$3/file.ini"
      chmod 555 "$TMP/ro-$3"
      ln -s "$TMP/ro-$3/file.ini" "$2"
      ;;
  esac
}

# row NAME FILE KIND START-MESSAGES BAD-FILE-AFTER EXIT-MESSAGES
# BAD-FILE-AFTER: "kept" (the same as before), "written" (a whole new file there), "aside"
# (kept under another name beside it, and a whole new file at the path)
row() {
  local name="$1" which="$2" kind="$3" wantBoxes="$4" wantBad="$5" wantExitBoxes="$6"
  local dir="$TMP/$1" user=()
  local config="$dir/config/Kelvaro" file other pid i start ms boxes=0 exitBoxes=0 main="" code=0
  mkdir -p "$config" "$dir/run"
  chmod 700 "$dir/run"
  if [ "$which" = settings ]; then file="$config/$SETTINGS" other="$config/$AUTOSAVE"
  else file="$config/$AUTOSAVE" other="$config/$SETTINGS"; fi
  bad "$kind" "$file" "$name"
  if [ "$kind" = unreadable ] && [ ${#AS_USER[@]} -gt 0 ]; then
    if [ "${AS_USER[0]}" = none ]; then
      echo "$name: skipped: run as root without setpriv or a user 'nobody' to read as"
      return 0
    fi
    user=("${AS_USER[@]}")
    chmod -R a+rwX "$dir"
    chown -R nobody "$dir"
    chmod 000 "$file"
  fi
  local before xauth="${XAUTHORITY:-}"
  [ ${#user[@]} -eq 0 ] || xauth="$TMP/xauth"
  before="$(describe "$file")"
  start="$(date +%s%N)"
  HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" XAUTHORITY="$xauth" \
    "${user[@]}" "$KELVARO" >"$dir/out" 2>"$dir/err" &
  pid=$!
  PIDS+=("$pid")
  # One question to the server per turn: the main window or a message box of this run.
  local id found
  for ((i = 0; i < START_BOUND * 10; i++)); do
    found="$(xdotool search --all --onlyvisible --pid "$pid" --name '^Kelvaro( - Edit)?$' 2>/dev/null || true)"
    for id in $found; do
      if [ "$(xdotool getwindowname "$id")" = "Kelvaro - Edit" ]; then
        main=$id
      else
        "$XCLOSE" "$id" && boxes=$((boxes + 1))
      fi
    done
    [ -n "$main" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  ms=$((($(date +%s%N) - start) / 1000000))
  [ -n "$main" ] || fail "$name: no main window within $START_BOUND s: $(cat "$dir/err")"
  "$XCLOSE" "$main"
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    exitBoxes=$((exitBoxes + $(close_boxes "$pid")))
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: the program did not end after its close button"
  wait "$pid" || code=$?
  local after aside
  after="$(describe "$file")"
  aside="$(find "$config" -maxdepth 1 -name "$(basename "$file").unreadable-*" | head -n 1)"
  printf '%-20s %-26s %-5s %-26s %-5s %-7s %s ms\n' "$name" "$before" "$boxes" \
    "$after" "$exitBoxes" "$(whole "$other" && echo whole || echo missing)" "$ms"
  [ "$code" = 0 ] || fail "$name: exit code $code: $(cat "$dir/err")"
  [ "$boxes" = "$wantBoxes" ] || fail "$name: $boxes messages at the start, not $wantBoxes"
  [ "$exitBoxes" = "$wantExitBoxes" ] || fail "$name: $exitBoxes messages at the end, not $wantExitBoxes"
  case "$wantBad" in
    kept) [ "$after" = "$before" ] || fail "$name: the bad file was changed: $before -> $after" ;;
    written) whole "$file" || fail "$name: no whole file was written at the path: $after" ;;
    aside)
      [ -n "$aside" ] && [ "$(describe "$aside")" = "$before" ] ||
        fail "$name: the unreadable file was not kept aside: $(ls -a "$config")"
      whole "$file" || fail "$name: no whole file was written in its place: $after"
      ;;
  esac
  whole "$other" || fail "$name: the other file was not written: $(ls -a "$config")"
}

printf '%-20s %-26s %-5s %-26s %-5s %-7s %s\n' case "bad file before" boxes "after the run" \
  "exit" other "start"
# The settings file is never written over when it cannot be read: the start says so (once
# when the folder is made sure, once after all options were read) and so does the end, whose
# write is refused. The last run's tool set that cannot be read is kept aside under a new
# name, and the end writes a new autosave file. A link is followed: to a missing file it
# creates it, into a read-only folder it leaves the file alone and the end says so.
#   name                file     kind       start  bad file  end
row settings-nul        settings nul        0      written   0
row settings-huge       settings huge       2      kept      1
row settings-folder     settings folder     2      kept      1
row settings-pipe       settings pipe       2      kept      1
row settings-unreadable settings unreadable 2      kept      1
row settings-dangling   settings dangling   0      written   0
row settings-readonly   settings readonly   0      kept      1
row autosave-nul        autosave nul        1      aside     0
row autosave-huge       autosave huge       1      aside     0
row autosave-folder     autosave folder     1      aside     0
row autosave-pipe       autosave pipe       1      aside     0
row autosave-unreadable autosave unreadable 1      aside     0
row autosave-dangling   autosave dangling   0      written   0
row autosave-readonly   autosave readonly   0      kept      1
echo "ok"
