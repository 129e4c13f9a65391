#!/bin/sh
# A refused command line exits 2 at once with one clear line on standard error and leaves no
# store behind; nothing it names can hang or crash the game.
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
mkfifo "$dir/pipe"
echo x >"$dir/file"
# check TEXT ARG...: refused with a first line "supplyrun: ..." that holds TEXT.
check() {
  text="$1"
  shift
  timeout 30 "$bin" "$@" 2>"$dir/err" >/dev/null
  rc=$?
  if [ "$rc" != 2 ]; then echo "exit $rc for: $*"; fail=1; fi
  first=$(head -n1 "$dir/err")
  case "$first" in
    "supplyrun: "*"$text"*) ;;
    *) echo "no clear line for: $* (wanted '$text', got '$first')"; fail=1 ;;
  esac
  if [ -e "$dir/data/prefs.db" ]; then echo "stored something for: $*"; fail=1; fi
}
check "--autoplay runs with --headless" --data-dir "$dir/data" --autoplay --level 3
check "--level needs a level number" --data-dir "$dir/data" --headless --autoplay --level 0x3
check "--seconds needs a number" --data-dir "$dir/data" --headless --seconds inf
check "--seconds needs a number" --data-dir "$dir/data" --headless --seconds -1
check "--seconds takes at most 86400" --data-dir "$dir/data" --headless --seconds 100000000000000000000
check "--data-dir needs a value" --data-dir ""
check "--data-dir $dir/file is a file, not a folder" --data-dir "$dir/file" --headless --seconds 1
check "--screenshot needs a value" --data-dir "$dir/data" --screenshot ""
check "--screenshot $dir/pipe is a pipe, not a file" --data-dir "$dir/data" --screenshot "$dir/pipe"
check "there is no folder $dir/none" --data-dir "$dir/data" --screenshot "$dir/none/a.png"
check "--scene Nope is not a scene of the game; the scenes are Splash, " --data-dir "$dir/data" --scene Nope
check '--scene a\nb is not a scene' --data-dir "$dir/data" --scene "$(printf 'a\nb')"
check "--check-scenes takes only scene files" --data-dir "$dir/data" --check-scenes --level 3
check "--check-scenes $dir is a folder, not a file" --check-scenes "$dir"
check "--check-scenes /dev/zero is a device, not a file" --check-scenes /dev/zero

# Under a file size limit that the first write passes, the game says so and plays on in memory
# instead of dying of SIGXFSZ.
(ulimit -f 20 && SDL_AUDIODRIVER=dummy timeout 60 "$bin" --data-dir "$dir/small" --headless --seconds 1 \
  >"$dir/out" 2>&1)
rc=$?
if [ "$rc" != 0 ]; then echo "exit $rc under ulimit -f 20"; tail -n 5 "$dir/out"; fail=1; fi
grep -q "files may grow to .* only (a limit of the shell, ulimit -f)" "$dir/out" ||
  { echo "no word of the file size limit"; fail=1; }
grep -q "progress cannot be saved this run" "$dir/out" || { echo "no word of the lost saving"; fail=1; }
exit $fail
