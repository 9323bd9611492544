#!/usr/bin/env bash
# Runs the game executable the way a player or CI would and checks exit codes and output.
set -u
what="$1"
game="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Waits until the running game (pid $1) has written the line $3 to its output file $2; fails when the
# game ends first. The game runs far ahead of its output on the virtual clock, so this never waits long.
wait_for_line() {
  until grep -qF -- "$3" "$2"; do
    kill -0 "$1" 2>/dev/null || fail "the game ended before it said '$3': $(grep -v '^info' "$2" | tail -5)"
    sleep 0.05
  done
}
# A script that boots to the menu and wins map 1 (both sub-levels), takes the gem chest the win screen
# opens, and is back on the menu at line 18; the caller adds what follows.
write_map_win() {
  cat >"$1" <<'STEPS'
wait 1
expect PopupMainMenu visible
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
solve
wait 4
solve
wait 4
expect PopupWin visible
tap PopupWin/NextButton
wait 3
tap PopupWin/ClaimButton
wait 0.6
tap PopupReceiveReward/TapToContinue
wait 1
expect PopupMainMenu visible
expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>
STEPS
}

case "$what" in
  headless)
    out=$("$game" --headless --frames 30 --data-dir "$work/data" 2>&1) || fail "exit $? for --headless --frames 30: $out"
    grep -q "Ran 30 frames headless (0.50 s of game time)." <<<"$out" || fail "unexpected output: $out"
    [ -f "$work/data/prefs.sqlite" ] || fail "no key-value store in the data folder"
    ;;
  unknown-flag)
    "$game" --no-such-flag >"$work/out" 2>&1
    rc=$?
    [ "$rc" -eq 2 ] || fail "exit $rc for an unknown flag, want 2"
    grep -q "unknown option '--no-such-flag'" "$work/out" || fail "no message: $(cat "$work/out")"
    grep -q "^usage: plankdrop" "$work/out" || fail "no usage: $(cat "$work/out")"
    ;;
  screenshot)
    "$game" --headless --frames 3 --size 270x480 --screenshot "$work/shot.png" --data-dir "$work/data" >/dev/null 2>&1 \
      || fail "exit $? with --screenshot"
    head -c 8 "$work/shot.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a" || fail "not a PNG"
    ;;
  window)
    # A real window on a virtual X server; SIGTERM, sent once the window is open, ends it through the same
    # clean quit. Waiting for the window rather than a fixed time keeps a slow, loaded machine from
    # sending the signal before the game is up.
    command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup installs it)"
    env -u SDL_VIDEODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      xvfb-run -a -s "-screen 0 720x1280x24" "$game" --data-dir "$work/data" >"$work/out" 2>&1 &
    runner=$!
    for _ in $(seq 600); do
      grep -q "\[Display\] window" "$work/out" 2>/dev/null && break
      kill -0 "$runner" 2>/dev/null || break
      sleep 0.1
    done
    sleep 1
    # The game itself, not the xvfb-run wrapper whose command line holds the same words.
    pkill -TERM -f -- "^$game --data-dir $work/data" || true
    wait "$runner"
    rc=$?
    [ "$rc" -eq 0 ] || fail "window run exit $rc: $(tail -5 "$work/out")"
    grep -q "\[Display\] window" "$work/out" || fail "no window was opened: $(cat "$work/out")"
    grep -q "Stopped by SIGTERM; progress saved." "$work/out" || fail "no clean stop: $(tail -5 "$work/out")"
    ;;
  replay)
    # The hand-made level of the test data, replayed through the real touch path.
    data="$3"
    "$game" --headless --level "$data/ThreePlates.json" --taps "$data/ThreePlates.taps" --report "$work/report.json" \
      --seconds 30 --data-dir "$work/data" >"$work/out" 2>&1 || fail "exit $? for the replay: $(tail -5 "$work/out")"
    grep -q "Level won" "$work/out" || fail "not won: $(tail -5 "$work/out")"
    grep -q '"won": true' "$work/report.json" || fail "report: $(cat "$work/report.json")"
    grep -q '"moves": 4' "$work/report.json" || fail "report: $(cat "$work/report.json")"
    ;;
  obstacles)
    # A bomb that blows a plate away with its nails, and a key that opens its hole, played through the
    # real touch path by the executable.
    data="$3"
    "$game" --headless --level "$data/BombDrop.json" --taps "$data/BombDrop.taps" --report "$work/bomb.json" \
      --seconds 20 --data-dir "$work/data" >"$work/out" 2>&1 || fail "exit $? for the bomb level: $(tail -5 "$work/out")"
    tr -d ' \n' <"$work/bomb.json" >"$work/bomb.flat"
    grep -q '"won":true' "$work/bomb.flat" || fail "bomb level not won: $(cat "$work/bomb.json")"
    grep -q '"platesCompleted":3' "$work/bomb.flat" || fail "bomb level: $(cat "$work/bomb.json")"
    grep -q '"moves":1,' "$work/bomb.flat" || fail "bomb level took more than the one move: $(cat "$work/bomb.json")"
    "$game" --headless --level "$data/KeyDrop.json" --taps "$data/KeyDrop.taps" --report "$work/key.json" \
      --seconds 20 --data-dir "$work/data" >"$work/out" 2>&1 || fail "exit $? for the key level: $(tail -5 "$work/out")"
    tr -d ' \n' <"$work/key.json" >"$work/key.flat"
    grep -q '"won":true' "$work/key.flat" || fail "key level not won: $(cat "$work/key.json")"
    # The small plate's nail ends in the hole the key opened.
    grep -q '\[3.0,4.5\]\]' "$work/key.flat" || fail "the opened hole took no nail: $(cat "$work/key.json")"
    # All of them on one board: the saw cuts a fanned plank, the bomb on the loose piece blows the
    # plate below away, the piece opens the key's hole and the held piece falls through the ice.
    "$game" --headless --level "$data/ObstaclesTogether.json" --taps "$data/ObstaclesTogether.taps" \
      --report "$work/mix.json" --seconds 20 --data-dir "$work/data" >"$work/out" 2>&1 ||
      fail "exit $? for the level of every obstacle: $(tail -5 "$work/out")"
    tr -d ' \n' <"$work/mix.json" >"$work/mix.flat"
    grep -q '"won":true' "$work/mix.flat" || fail "level of every obstacle not won: $(cat "$work/mix.json")"
    grep -q '"moves":3,' "$work/mix.flat" || fail "level of every obstacle: $(cat "$work/mix.json")"
    grep -q '\[3.0,4.8' "$work/mix.flat" || fail "the key's hole took no nail: $(cat "$work/mix.json")"
    ;;
  saw)
    # A saw level through the executable: the move that frees the saw's hole makes it cut the plank;
    # the sawn plank and its loose piece leave the board, the piece on two nails stays. Unmoved, the
    # saw never cuts.
    data="$3"
    "$game" --headless --level "$data/SawCut.json" --taps "$data/SawCut.taps" --report "$work/report.json" \
      --seconds 6 --data-dir "$work/data" >"$work/out" 2>&1 || fail "exit $? for the saw replay: $(tail -5 "$work/out")"
    grep -q '"platesCompleted": 2' "$work/report.json" || fail "report: $(cat "$work/report.json")"
    grep -q '"platesRemaining": 1' "$work/report.json" || fail "report: $(cat "$work/report.json")"
    grep -q '"won": false' "$work/report.json" || fail "report: $(cat "$work/report.json")"
    "$game" --headless --level "$data/SawCut.json" --report "$work/idle.json" --seconds 6 --data-dir "$work/idle" \
      >"$work/out" 2>&1 || fail "exit $? for the idle saw level: $(tail -5 "$work/out")"
    grep -q '"platesCompleted": 0' "$work/idle.json" || fail "the saw cut unfreed: $(cat "$work/idle.json")"
    grep -q '"platesRemaining": 1' "$work/idle.json" || fail "report: $(cat "$work/idle.json")"
    ;;
  script)
    # A passing script exits 0; a failed step, an unreadable script and a missing one exit 1 and say why.
    printf '# boot\nwait 0.5\nexpect "No Such Popup" hidden\nquit\nexpect Never visible\n' >"$work/pass.txt"
    out=$("$game" --headless --script "$work/pass.txt" --data-dir "$work/data" 2>&1) || fail "exit $? for a passing script: $out"
    grep -q "Script passed" <<<"$out" || fail "unexpected output: $out"
    printf 'wait 0.1\nexpect PopupMainMenu visible\n' >"$work/fail.txt"
    "$game" --headless --script "$work/fail.txt" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "a failed step exited 0"
    grep -q "step 2 (line 2: expect PopupMainMenu visible)" "$work/out" || fail "message: $(cat "$work/out")"
    printf 'wait soon\n' >"$work/bad.txt"
    "$game" --headless --script "$work/bad.txt" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "an unreadable script was played"
    grep -q "bad.txt: line 1: wait takes" "$work/out" || fail "message: $(cat "$work/out")"
    "$game" --headless --script "$work/none.txt" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "a missing script was played"
    grep -q "cannot read the script" "$work/out" || fail "message: $(cat "$work/out")"
    ;;
  flow)
    # Boot to the menu, press Play, win a map's two sub-levels with their shipped solutions and find the
    # menu on the next level; a second run on the same data folder continues from there.
    cat >"$work/first.txt" <<'STEPS'
wait 1
expect PopupMainMenu visible
expect PopupMainMenu/LevelText text=Level <size=75><b>1</b></size>
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect PopupMainMenu hidden
expect GamePlayCanvas/LevelText text=Level <color=#73EB4A>1</color>
solve
wait 4
expect PopupMainMenu hidden
solve
wait 4
expect PopupWin visible
tap PopupWin/NextButton
wait 3
tap PopupWin/ClaimButton
wait 0.6
tap PopupReceiveReward/TapToContinue
wait 1
expect PopupMainMenu visible
expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>
STEPS
    "$game" --headless --script "$work/first.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? for the first run: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "Script passed" "$work/out" || fail "first run: $(tail -3 "$work/out")"
    cat >"$work/second.txt" <<'STEPS'
wait 1
expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect GamePlayCanvas/LevelText text=Level <color=#73EB4A>2</color>
solve
STEPS
    "$game" --headless --script "$work/second.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? for the second run: $(grep -v '^info' "$work/out" | tail -5)"
    ;;
  back)
    # The back key through the game's input: on the menu it asks before quitting and back again (or
    # Stay) keeps playing; it closes the popup on top; in a level it opens the settings and closes
    # them; Quit ends the run with exit 0, and what was changed before it is on disk for the next run.
    cat >"$work/first.txt" <<'STEPS'
wait 1
expect PopupMainMenu visible
back
wait 0.6
expect PopupQuitGame visible
expect PopupQuitGame/Title text=<b>Quit the game?</b>
back
wait 0.1
expect PopupQuitGame hidden
expect PopupMainMenu visible
back
wait 0.6
tap StayButton
wait 0.1
expect PopupQuitGame hidden
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect PopupMainMenu hidden
expect GamePlayCanvas/LevelText text=Level <color=#73EB4A>1</color>
back
wait 0.6
expect PopupSettings visible
expect PopupSettings/HomeButton visible
back
wait 0.1
expect PopupSettings hidden
expect PopupQuitGame hidden
expect GamePlayCanvas/LevelText visible
back
wait 0.6
tap HomeButton
wait 1
expect PopupMainMenu visible
tap PopupMainMenu/SettingsButton
wait 0.6
tap SoundSwitch
wait 0.1
expect PopupSettings/SoundSwitch/State text=OFF
back
wait 0.1
expect PopupSettings hidden
expect PopupQuitGame hidden
back
wait 0.6
tap QuitButton
STEPS
    "$game" --headless --script "$work/first.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? for the first run: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "Script passed: [0-9]* steps, then the game quit." "$work/out" \
      || fail "Quit did not end the game: $(grep -v '^info' "$work/out" | tail -3)"
    cat >"$work/second.txt" <<'STEPS'
wait 1
tap PopupMainMenu/SettingsButton
wait 0.6
expect PopupSettings/SoundSwitch/State text=OFF
STEPS
    "$game" --headless --script "$work/second.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "the sound switch was not saved on quitting: $(grep -v '^info' "$work/out" | tail -3)"
    # Steps left when the game quits fail, naming the first of them.
    printf 'wait 1\nback\nwait 0.6\ntap QuitButton\nwait 1\n' >"$work/early.txt"
    "$game" --headless --script "$work/early.txt" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "a script with steps left after quitting passed"
    grep -q "step 5 (line 5: wait 1): the game quit before this step was done" "$work/out" \
      || fail "message: $(grep -v '^info' "$work/out" | tail -3)"
    ;;
  kill)
    # SIGKILL on the menu right after a map win: nothing runs at exit, yet the next start has the win.
    write_map_win "$work/win.txt"
    echo "wait 3000" >>"$work/win.txt"
    "$game" --headless --script "$work/win.txt" --data-dir "$work/data" >"$work/out" 2>&1 &
    pid=$!
    wait_for_line "$pid" "$work/out" "[GameScript] line 20: wait 3000"
    kill -KILL "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq 137 ] || fail "exit $rc, want 137 (killed): $(tail -3 "$work/out")"
    printf 'wait 1\nexpect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>\n' >"$work/next.txt"
    "$game" --headless --script "$work/next.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "the win was lost: $(grep -v '^info' "$work/out" | tail -5)"
    ;;
  stop-signal)
    # SIGTERM or SIGINT to a running headless game: a clean exit that writes what only the quit
    # writes (a switched-off music setting waits for a save point) and keeps the map won before.
    set -m  # without job control a background job ignores SIGINT
    for sig in TERM INT; do
      data="$work/data-$sig"
      write_map_win "$work/win.txt"
      cat >>"$work/win.txt" <<'STEPS'
tap SettingsButton
wait 1
tap MusicSwitch
wait 1
expect MusicSwitch/State text=OFF
wait 3000
STEPS
      "$game" --headless --script "$work/win.txt" --data-dir "$data" >"$work/out" 2>&1 &
      pid=$!
      wait_for_line "$pid" "$work/out" "[GameScript] line 25: wait 3000"
      kill -"$sig" "$pid"
      wait "$pid"
      rc=$?
      [ "$rc" -eq 0 ] || fail "exit $rc after SIG$sig, want 0: $(grep -v '^info' "$work/out" | tail -5)"
      grep -q "Stopped by SIG$sig; progress saved." "$work/out" || fail "SIG$sig: $(tail -5 "$work/out")"
      cat >"$work/next.txt" <<'STEPS'
wait 1
expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>
tap SettingsButton
wait 1
expect MusicSwitch/State text=OFF
STEPS
      "$game" --headless --script "$work/next.txt" --data-dir "$data" >"$work/out" 2>&1 \
        || fail "after SIG$sig: $(grep -v '^info' "$work/out" | tail -5)"
    done
    ;;
  damaged-store)
    # Garbage where the store should be: the game starts, says so, keeps the file under a numbered
    # name and saves what comes later (a map win, found by the next start).
    mkdir -p "$work/data"
    head -c 4096 /dev/urandom >"$work/garbage"
    printf 'not a store' | cat - "$work/garbage" >"$work/data/prefs.sqlite"
    cp "$work/data/prefs.sqlite" "$work/garbage"
    write_map_win "$work/win.txt"
    "$game" --headless --script "$work/win.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? with a damaged store: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "it is not a readable store, so it was moved to $work/data/prefs.sqlite.damaged.1 and a new, empty store was made" \
      "$work/out" || fail "the log does not say so: $(grep -v '^info' "$work/out" | tail -5)"
    cmp -s "$work/garbage" "$work/data/prefs.sqlite.damaged.1" || fail "the damaged file was not kept as it was"
    printf 'wait 1\nexpect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>\n' >"$work/next.txt"
    "$game" --headless --script "$work/next.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "the later win was not saved: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "not a readable store" "$work/out" && fail "the new store was taken for a damaged one"
    ;;
  wood)
    # The wood a won map pays: each plate that leaves sounds and sends its pieces to the counter's
    # icon, each win saves it, the next sub-level's counter shows what is saved, and a second run on
    # the same data folder still has it.
    cat >"$work/first.txt" <<'STEPS'
wait 1
expect PopupMainMenu/GemBar/Value text=0
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect saved wood=0
expect WoodCurrencyBar/Value text=0
expect GamePlayCanvas/GemBar/Value text=0
solve
expect sound COLLECT_WOOD_1|COLLECT_WOOD_2|COLLECT_WOOD_3
wait 0.5
expect wood flies to WoodCurrencyBar/WoodIcon
wait 1
expect saved wood>=1
expect WoodCurrencyBar/Value shows saved wood
wait 3
expect level Level 1-2
expect WoodCurrencyBar/Value shows saved wood
solve
expect sound COLLECT_WOOD_1|COLLECT_WOOD_2|COLLECT_WOOD_3
wait 0.5
expect wood flies to WoodCurrencyBar/WoodIcon
wait 4
expect PopupWin visible
tap PopupWin/NextButton
wait 3
tap PopupWin/ClaimButton
wait 0.6
tap PopupReceiveReward/TapToContinue
wait 1
expect PopupMainMenu visible
expect saved wood>=2
STEPS
    "$game" --headless --script "$work/first.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? for the first run: $(grep -v '^info' "$work/out" | tail -5)"
    wood=$(grep -o "saved Wood [0-9]*" "$work/out" | tail -1 | cut -d' ' -f3)
    [ -n "$wood" ] || fail "the first run said nothing of the saved wood: $(tail -3 "$work/out")"
    cat >"$work/second.txt" <<STEPS
wait 1
expect saved wood=$wood
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect level Level 2-1
expect WoodCurrencyBar/Value text=$wood
STEPS
    "$game" --headless --script "$work/second.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "the second run lost the wood: $(grep -v '^info' "$work/out" | tail -5)"
    # Gems the record holds show on the menu and in the level, in the counter's short form, and a
    # level won (which saves) keeps them for the next run.
    python3 - "$work/data/prefs.sqlite" <<'PY' || fail "could not give the stored record gems"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
(text,) = db.execute("SELECT value FROM entries WHERE key = 'save'").fetchone()
# The map won above paid its gem chest's 5 gems.
assert '"gem":5,' in text, text
db.execute("UPDATE entries SET value = ? WHERE key = 'save'", (text.replace('"gem":5,', '"gem":1234,'),))
db.commit()
PY
    cat >"$work/gems.txt" <<'STEPS'
wait 1
expect saved gem=1234
expect PopupMainMenu/GemBar/Value text=1.23K
tap PopupMainMenu/GemBar
wait 0.5
expect PopupShop visible
expect PopupShop/GemPage/Row1/NameText text=Free gems
tap PopupShop/CloseButton
wait 0.3
expect PopupShop hidden
expect PopupMainMenu visible
wait 3
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect GamePlayCanvas/GemBar/Value text=1.23K
tap GamePlayCanvas/GemBar
wait 0.5
expect PopupShop/GemPage/Row1/NameText text=Free gems
tap PopupShop/CloseButton
wait 0.3
solve
wait 5
expect saved gem=1234
STEPS
    "$game" --headless --script "$work/gems.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "the stored gems were not shown: $(grep -v '^info' "$work/out" | tail -5)"
    printf 'wait 1\nexpect saved gem=1234\nexpect PopupMainMenu/GemBar/Value text=1.23K\n' >"$work/again.txt"
    "$game" --headless --script "$work/again.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "the gems did not survive a run: $(grep -v '^info' "$work/out" | tail -5)"
    ;;
  level-changes)
    # The cover hides every scene change (Play, Retry, the next sub-level) and is gone once the level
    # is entered; the hard-level warning shows on the map's last sub-level only; the map's last win
    # is reported, and the menu comes back with the next level.
    cat >"$work/script.txt" <<'STEPS'
wait 1
expect PopupMainMenu visible
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 0.1
expect Overlay visible
wait 3
expect scenes covered
expect Overlay hidden
expect level Level 1-1
expect HardLevelWarning hidden
tap RestartButton
wait 0.1
expect Overlay visible
wait 3
expect scenes covered
expect Overlay hidden
expect level Level 1-1
expect HardLevelWarning hidden
solve
wait 3
expect scenes covered
expect Overlay hidden
expect level Level 1-2
expect HardLevelWarning visible
wait 3
expect HardLevelWarning hidden
solve
wait 4
expect PopupWin visible
tap PopupWin/NextButton
wait 3
tap PopupWin/ClaimButton
wait 0.6
tap PopupReceiveReward/TapToContinue
wait 1
expect PopupMainMenu visible
expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>
STEPS
    "$game" --headless --script "$work/script.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $?: $(grep -v '^info' "$work/out" | tail -5)"
    grep '"name":"level_end"' "$work/data/analytics.jsonl" | grep '"map":"Level 1-2"' | grep -q '"success":1' \
      || fail "the map's last win was not reported: $(cat "$work/data/analytics.jsonl")"
    ;;
  store)
    # The settings' more-games button asks for the developer's store page, which a headless run lists
    # and logs but never launches. A probe of a port nobody listens on finds the game offline, and
    # with the built-in configuration that blocks nothing. A probe address that is not numeric is
    # refused before the game starts.
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    cat >"$work/script.txt" <<'STEPS'
wait 1
tap PopupMainMenu/SettingsButton
wait 0.6
tap MoreGamesButton
wait 0.1
expect sound BUTTON_CLICK
expect opened https://store.example/apps/developer
expect opened none
tap PopupSettings/CloseButton
wait 5
expect PopupCheckInternet hidden
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect level Level 1-1
STEPS
    "$game" --headless --script "$work/script.txt" --reachability "127.0.0.1:$port" --data-dir "$work/data" \
      >"$work/out" 2>&1 || fail "exit $?: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "Script passed" "$work/out" || fail "script: $(tail -3 "$work/out")"
    grep -qF "[UrlOpener] open https://store.example/apps/developer" "$work/out" || fail "no URL log: $(tail -5 "$work/out")"
    grep -qF "not launched in this run" "$work/out" || fail "a headless run launched a browser"
    grep -qF "[InternetChecker] the connection is lost" "$work/out" || fail "the refused probe counted as online"
    "$game" --headless --reachability "dns.example:53" >"$work/out" 2>&1
    [ $? -eq 2 ] || fail "a named probe host was taken"
    grep -q "numeric" "$work/out" || fail "message: $(cat "$work/out")"
    ;;
  buttons)
    # Every button the player can reach clicks: the menu's, the settings' switches and buttons, the
    # quit question's and the level screen's. (Quit ends the run before its click could be checked.)
    cat >"$work/script.txt" <<'STEPS'
wait 1
tap PopupMainMenu/SettingsButton
wait 0.1
expect sound BUTTON_CLICK
wait 0.5
tap MusicSwitch
wait 0.1
expect sound BUTTON_CLICK
tap VibrationSwitch
wait 0.1
expect sound BUTTON_CLICK
tap SoundSwitch
wait 0.1
tap SoundSwitch
wait 0.1
expect sound BUTTON_CLICK
tap CloseButton
wait 0.1
expect sound BUTTON_CLICK
back
wait 0.6
tap StayButton
wait 0.1
expect sound BUTTON_CLICK
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 0.1
expect sound BUTTON_CLICK
wait 3
tap RestartButton
wait 0.1
expect sound BUTTON_CLICK
wait 3
tap GamePlayCanvas/SettingsButton
wait 0.1
expect sound BUTTON_CLICK
wait 0.5
tap PopupSettings/CloseButton
wait 0.1
expect sound BUTTON_CLICK
tap GamePlayCanvas/SettingsButton
wait 0.6
tap HomeButton
wait 0.1
expect sound BUTTON_CLICK
expect PopupMainMenu visible
STEPS
    "$game" --headless --script "$work/script.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $?: $(grep -v '^info' "$work/out" | tail -5)"
    ;;
  devmode)
    # Developer mode (--test-mode) shows the level screen's hole switches: with add-hole on a board
    # tap makes a hole that a nail can then be screwed into; with remove-hole on a tap takes a hole
    # the level placed but never one under a nail; one switch on turns the other off. Without the
    # flag the switches stay hidden.
    printf 'wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect ToggleAddHole hidden\nexpect ToggleRemoveHole hidden\n' \
      >"$work/player.txt"
    "$game" --headless --script "$work/player.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "a player's level shows developer switches: $(grep -v '^info' "$work/out" | tail -3)"
    cat >"$work/script.txt" <<'STEPS'
wait 1
tap PlayButton
wait 0.5
tap PopupSelectBoosterPreLevel/PlayButton
wait 3
expect level Level 1-1
expect no hole at 0 4.65
tap ToggleAddHole
wait 0.1
expect sound BUTTON_CLICK
tapworld 0 4.65
wait 0.2
expect hole at 0 4.65
tap ToggleAddHole
wait 0.2
tapworld -1.6 1.55
wait 0.3
tapworld 0 4.65
wait 1
expect nail at 0 4.65
expect hole at 3.2 4.65
tap ToggleRemoveHole
wait 0.1
expect sound BUTTON_CLICK
tapworld 3.2 4.65
wait 0.2
expect no hole at 3.2 4.65
tapworld 1.6 -4.65
wait 0.2
expect hole at 1.6 -4.65
expect nail at 1.6 -4.65
tap ToggleAddHole
wait 0.2
expect ToggleAddHole/State text=ON
expect ToggleRemoveHole/State text=OFF
tapworld 3.2 4.65
wait 0.2
expect hole at 3.2 4.65
STEPS
    "$game" --headless --test-mode --script "$work/script.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $?: $(grep -v '^info' "$work/out" | tail -5)"
    ;;
  level-errors)
    data="$3"
    "$game" --headless --level "$work/none.json" --data-dir "$work/data" >"$work/out" 2>&1
    rc=$?
    [ "$rc" -eq 1 ] || fail "exit $rc for a missing level, want 1"
    grep -q "cannot play the level: there is no level description file" "$work/out" || fail "message: $(cat "$work/out")"
    printf '{"plateToolDatas": [' >"$work/broken.json"
    "$game" --headless --level "$work/broken.json" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "a broken level was played"
    grep -q "broken.json" "$work/out" || fail "message does not name the file: $(cat "$work/out")"
    printf '0.5 1\n' >"$work/bad.taps"
    "$game" --headless --level "$data/ThreePlates.json" --taps "$work/bad.taps" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "bad taps were accepted"
    grep -q "bad.taps: line 1" "$work/out" || fail "message: $(cat "$work/out")"
    "$game" --headless --level "$data/ThreePlates.json" --taps "$work/none.taps" --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 1 ] || fail "missing taps were accepted"
    grep -q "cannot read the taps" "$work/out" || fail "message: $(cat "$work/out")"
    # Descriptions the checks refuse never reach the board; each run says where and why, and exits 1.
    refused() {
      "$game" --headless --level "$1" --data-dir "$work/data" >"$work/out" 2>&1
      rc=$?
      [ "$rc" -eq 1 ] || fail "exit $rc for $1, want 1: $(tail -3 "$work/out")"
      grep -qF "$2" "$work/out" || fail "no '$2' for $1: $(tail -3 "$work/out")"
    }
    sed 's/"sizeX": 5,/"sizeX": -5,/' "$data/ThreePlates.json" >"$work/negative.json"
    refused "$work/negative.json" "plateToolDatas[0].shapeToolData.sizeX is -5; a plate's size must be above 0"
    { printf '{"plateToolDatas": '; head -c 20000 /dev/zero | tr '\0' '['; } >"$work/deep.json"
    refused "$work/deep.json" "plateToolDatas[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0] nests deeper than 16 levels"
    printf '{"plateToolDatas": [], "nailToolDatas": [], "holeToolDatas": []}' | gzip -c >"$work/empty.bytes"
    refused "$work/empty.bytes" "plateToolDatas is empty; a level needs at least 1 plate"
    head -c 3000000 /dev/zero | tr '\0' ' ' | gzip -c >"$work/bomb.bytes"
    refused "$work/bomb.bytes" "inflates to more than 2 MiB"
    ;;
  level-tool)
    # plankdrop-levels: validate, solve and render the hand-made level; refuse what it cannot use.
    data="$3"
    out=$("$game" validate "$data/ThreePlates.json" 2>&1) || fail "validate refused a sound level: $out"
    grep -q "1 passed, 0 failed" <<<"$out" || fail "validate said: $out"
    sed 's/"layerIndex": 1/"layerIndex": 0/' "$data/ThreePlates.json" >"$work/clash.json"
    out=$("$game" validate "$work/clash.json" 2>&1) && fail "validate passed overlapping plates: $out"
    grep -q "overlap on layer 1" <<<"$out" || fail "validate said: $out"
    # Faults of a level's layout, one file each; validate reports every file and exits 1.
    plate='{"transformToolData": {"position": [0, 0]}, "shapeToolData": {"sizeX": 5, "sizeY": SIZE, "textureName": "Rect_4x1"}, "layerIndex": 0}'
    nails='{"transformToolData": {"position": [-1.5, 0]}}, {"transformToolData": {"position": [1.5, 0]}}'
    level() { printf '{"plateToolDatas": [%s], "nailToolDatas": [%s%s], "holeToolDatas": [], "holeThroughtToolDatas": [%s]}' \
      "${plate/SIZE/$1}" "$nails" "$2" "$3"; }
    level 1.5 "" "" >"$work/sound.json"
    level 0 "" "" >"$work/flat.json"
    level 1.5 "" '{"transformToolData": {"position": [1.6, 0.1]}}' >"$work/spot.json"
    level 1.5 ', {"transformToolData": {"position": [3.8, 4]}}' "" >"$work/edge.json"
    out=$("$game" validate "$work/sound.json" "$work/flat.json" "$work/spot.json" "$work/edge.json" 2>&1) \
      && fail "validate passed broken levels: $out"
    grep -q "sound.json: ok" <<<"$out" || fail "validate said: $out"
    grep -qF "plateToolDatas[0].shapeToolData.sizeY is 0; a plate's size must be above 0" <<<"$out" || fail "validate said: $out"
    grep -qF "spot.json: Nail 2 and Through-hole 1 overlap: Plate 1 would have two holes on one spot" <<<"$out" \
      || fail "validate said: $out"
    grep -qF "edge.json: Nail 3 at (3.80, 4.00) is off the table" <<<"$out" || fail "validate said: $out"
    grep -q "1 passed, 3 failed" <<<"$out" || fail "validate said: $out"
    out=$("$game" solve "$data/ThreePlates.json" --out "$work/won.taps" 2>&1) || fail "solve failed: $out"
    grep -q "solved in 4 moves" <<<"$out" || fail "solve said: $out"
    [ "$(grep -vc '^#' "$work/won.taps")" -eq 8 ] || fail "taps: $(cat "$work/won.taps")"
    "$game" render "$data/ThreePlates.json" "$work/board.png" >/dev/null 2>&1 || fail "render failed"
    head -c 8 "$work/board.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a" || fail "render wrote no PNG"
    # fill: the extra hole gets the game's spot and nothing else changes; a spot once given is kept.
    cp "$data/ThreePlates.json" "$work/fill.json"
    out=$("$game" fill "$work/fill.json" 2>&1) || fail "fill failed: $out"
    grep -q "fill.json: extra hole at (" <<<"$out" || fail "fill said: $out"
    grep -q '"lockedHoleToolData"' "$work/fill.json" || fail "no extra hole written: $(cat "$work/fill.json")"
    # Only lines are added (the record, and a comma after the key before it).
    [ "$(diff "$data/ThreePlates.json" "$work/fill.json" | grep -c '^<')" -le 1 ] \
      || fail "fill changed more than the extra hole: $(diff "$data/ThreePlates.json" "$work/fill.json")"
    out=$("$game" validate "$work/fill.json" 2>&1) || fail "validate refused the filled level: $out"
    out=$("$game" fill "$work/fill.json" 2>&1) || fail "fill failed on a filled level: $out"
    grep -q "fill.json: kept at" <<<"$out" || fail "fill said: $out"
    out=$("$game" solve "$work/fill.json" 2>&1) || fail "the filled level is not solved: $out"
    # An extra hole placed under a plate is named; a board with no room is refused and left as it was.
    tr -d '\n' <"$work/fill.json" | sed 's/\("lockedHoleToolData": *{ *"transformToolData": *{ *"position": *\)\[[^]]*\]/\1[0, 0]/' \
      >"$work/under.json"
    out=$("$game" validate "$work/under.json" 2>&1) && fail "validate passed an extra hole under a plate: $out"
    grep -qF "under.json: Extra hole at (0.00, 0.00) lies under Plate" <<<"$out" || fail "validate said: $out"
    level 11 "" "" | sed 's/"sizeX": 5/"sizeX": 8/' >"$work/full.json"
    cp "$work/full.json" "$work/full.before"
    out=$("$game" fill "$work/full.json" 2>&1) && fail "fill placed a hole on a board with no room: $out"
    grep -qF "full.json: the board leaves the extra hole no free spot" <<<"$out" || fail "fill said: $out"
    cmp -s "$work/full.json" "$work/full.before" || fail "fill changed a level it could not fill"
    "$game" fill --force >/dev/null 2>&1
    [ $? -eq 2 ] || fail "fill without a file was accepted"
    # time: only the limit changes, validate shows it, 0 takes it away, and a bad limit changes nothing.
    cp "$data/ThreePlates.json" "$work/timed.json"
    out=$("$game" time "$work/timed.json" 45 2>&1) || fail "time failed: $out"
    grep -q "timed.json: timed 45 s" <<<"$out" || fail "time said: $out"
    [ "$(diff "$data/ThreePlates.json" "$work/timed.json" | grep -c '^<')" -le 1 ] \
      || fail "time changed more than the limit: $(diff "$data/ThreePlates.json" "$work/timed.json")"
    out=$("$game" validate "$work/timed.json" 2>&1) || fail "validate refused the timed level: $out"
    grep -q "timed.json: ok, timed 45 s" <<<"$out" || fail "validate said: $out"
    cp "$work/timed.json" "$work/timed.before"
    for bad in -3 4000 1.5 soon; do
      "$game" time "$work/timed.json" "$bad" >"$work/out" 2>&1
      [ $? -eq 2 ] || fail "time took '$bad'"
      grep -qF "'$bad' is not a time limit" "$work/out" || fail "time said: $(cat "$work/out")"
    done
    cmp -s "$work/timed.json" "$work/timed.before" || fail "a refused limit changed the file"
    out=$("$game" time "$work/timed.json" 0 2>&1) || fail "time 0 failed: $out"
    grep -q '"timeLimit"' "$work/timed.json" && fail "time 0 left the key: $(cat "$work/timed.json")"
    sed 's/"plateToolDatas"/"timeLimit": -5, "plateToolDatas"/' "$data/ThreePlates.json" >"$work/negative.json"
    out=$("$game" validate "$work/negative.json" 2>&1) && fail "validate passed a negative limit: $out"
    grep -qF "timeLimit is -5; a time limit is whole seconds from 0 (untimed) to 3600" <<<"$out" || fail "validate said: $out"
    "$game" generate --seed 1 >/dev/null 2>&1
    [ $? -eq 2 ] || fail "generate without its options was accepted"
    out=$("$game" generate --seed 1 --difficulty 3 --obstacles saw,rope --out "$work/no.bytes" 2>&1)
    [ $? -eq 2 ] || fail "an unknown obstacle was accepted"
    grep -qF "'rope' is no obstacle; the obstacles are saw, key, ice, bomb and fan" <<<"$out" || fail "generate said: $out"
    [ ! -e "$work/no.bytes" ] || fail "a level was written for a refused command line"
    "$game" nonsense >/dev/null 2>&1
    [ $? -eq 2 ] || fail "an unknown command was accepted"
    ;;
  analytics)
    # The analytics log of two launches on one data folder. The first holds the primary service's calls
    # for 2 s of game time, so the boot's app_open reaches it then and not before.
    printf 'wait 3\nexpect PopupMainMenu visible\n' >"$work/menu.txt"
    "$game" --headless --script "$work/menu.txt" --data-dir "$work/data" --analytics-ready-after 2 >"$work/out" 2>&1 \
      || fail "exit $? for the first run: $(grep -v '^info' "$work/out" | tail -5)"
    log="$work/data/analytics.jsonl"
    [ -f "$log" ] || fail "no analytics.jsonl in the data folder"
    line=$(grep -F '"service":"primary","kind":"event","name":"app_open"' "$log") || fail "no app_open for the primary: $(cat "$log")"
    grep -qF '"params":{"count":1}' <<<"$line" || fail "first launch count: $line"
    t=$(sed 's/^{"t":\([0-9.e+-]*\),.*/\1/' <<<"$line")
    awk -v t="$t" 'BEGIN { exit !(t >= 2) }' || fail "the held app_open was sent at $t s, before the service was ready"
    grep -qF '"service":"second","kind":"event","name":"first_open"' "$log" || fail "no first_open: $(cat "$log")"
    grep -qF '"service":"primary","kind":"event","name":"d0_first_open"' "$log" || fail "no d0_first_open: $(cat "$log")"
    printf 'wait 2\nexpect PopupMainMenu visible\n' >"$work/again.txt"
    "$game" --headless --script "$work/again.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? for the second run: $(grep -v '^info' "$work/out" | tail -5)"
    for service in primary attribution; do
      grep -qF "\"service\":\"$service\",\"kind\":\"event\",\"name\":\"campaign_session_2\"" "$log" \
        || fail "no campaign_session_2 for $service: $(cat "$log")"
    done
    grep -F '"service":"primary","kind":"event","name":"app_open"' "$log" | grep -qF '"params":{"count":2}' \
      || fail "second launch count: $(cat "$log")"
    [ "$(grep -cF '"name":"d0_first_open"' "$log")" -eq 3 ] || fail "day 0 reported again: $(cat "$log")"
    ;;
  remote-config)
    # A configuration served over HTTP by a server this check starts on 127.0.0.1 is fetched and
    # applied; a file that does not read leaves the built-in values; a scheme other than http(s) is
    # refused on the command line.
    mkdir -p "$work/served"
    cat >"$work/served/config.json" <<'JSON'
{"interstitialFrequency": 17, "levelShowRating": 3, "isTestAPK": true,
 "levelAdjustment": "[{\"swap\": \"1-2\", \"remove\": \"39,40\"}]"}
JSON
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/served" >"$work/server.out" 2>&1 &
    server=$!
    trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
    port=""
    for _ in $(seq 100); do
      port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$work/server.out" | head -1)
      [ -n "$port" ] && break
      sleep 0.05
    done
    [ -n "$port" ] || fail "the test server did not start: $(cat "$work/server.out")"
    cat >"$work/script.txt" <<STEPS
wait 9
expect PopupMainMenu visible
wait config
expect config interstitialFrequency=17
expect config levelShowRating=3
expect config levelIndex=2,1,$(seq -s, 3 38),$(seq -s, 41 50)
STEPS
    "$game" --headless --remote-config "http://127.0.0.1:$port/config.json" --script "$work/script.txt" \
      --data-dir "$work/data" >"$work/out" 2>&1 || fail "served configuration: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "Ignored keys this game does not read: isTestAPK" "$work/out" || fail "the developer switch was not refused"
    grep -q '"fetch_status":"Success"' "$work/data/analytics.jsonl" || fail "no fetch event: $(cat "$work/data/analytics.jsonl")"
    printf '{"interstitialFrequency": 17,' >"$work/broken.json"
    printf 'wait 9\nwait config\nexpect config interstitialFrequency=60\nexpect config fetchCompleted=false\n' >"$work/built-in.txt"
    "$game" --headless --remote-config "$work/broken.json" --script "$work/built-in.txt" --data-dir "$work/data2" \
      >"$work/out" 2>&1 || fail "broken configuration: $(grep -v '^info' "$work/out" | tail -5)"
    grep -q "Fetch result: Error" "$work/out" || fail "the broken file was not reported: $(tail -5 "$work/out")"
    "$game" --headless --remote-config "ftp://127.0.0.1/config.json" >"$work/out" 2>&1
    rc=$?
    [ "$rc" -eq 2 ] || fail "exit $rc for an ftp source, want 2"
    grep -q "remote-config takes a file or an http:// or https:// URL" "$work/out" || fail "no message: $(cat "$work/out")"
    ;;
  ads)
    # A wrong --ads value stops the game before it starts, naming the part; with no fill a map is won
    # and the game goes on with no ad and no banner; a normal run shows the banner strip on the menu.
    "$game" --headless --ads fill=1.5 --data-dir "$work/data" >"$work/out" 2>&1
    [ $? -eq 2 ] || fail "a wrong --ads value was accepted"
    grep -q "fill takes a fraction from 0 to 1, not '1.5'" "$work/out" || fail "message: $(cat "$work/out")"
    [ ! -e "$work/data" ] || fail "a refused run touched the data folder"
    write_map_win "$work/nofill.txt"
    printf 'expect ad none\nexpect HouseBanner hidden\n' >>"$work/nofill.txt"
    "$game" --headless --ads fill=0,seed=4 --script "$work/nofill.txt" --data-dir "$work/data" >"$work/out" 2>&1 \
      || fail "exit $? with no fill: $(grep -v '^info' "$work/out" | tail -5)"
    printf 'wait 2\nexpect HouseBanner visible\nexpect ad none\n' >"$work/fill.txt"
    "$game" --headless --script "$work/fill.txt" --data-dir "$work/data2" >"$work/out" 2>&1 \
      || fail "no banner with full fill: $(grep -v '^info' "$work/out" | tail -5)"
    ;;
  *) fail "unknown check $what" ;;
esac
echo "ok: $what"
