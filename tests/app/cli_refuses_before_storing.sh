#!/bin/sh
# A refused command line exits 2 with one line on standard error and leaves no store behind.
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() {
  "$bin" "$@" 2>"$dir/err" >/dev/null
  rc=$?
  if [ "$rc" != 2 ]; then echo "exit $rc for: $*"; fail=1; fi
  if [ "$(head -n1 "$dir/err" | grep -c '^supplyrun: ')" != 1 ]; then echo "no clear line for: $*"; fail=1; fi
  if [ -e "$dir/data/prefs.db" ]; then echo "stored something for: $*"; fail=1; fi
}
check --data-dir "$dir/data" --autoplay --level 3
check --data-dir "$dir/data" --headless --autoplay --level 0x3
check --data-dir "$dir/data" --headless --seconds inf
check --data-dir "$dir/data" --headless --seconds -1
check --data-dir ""
check --data-dir "$dir/data" --screenshot ""
check --data-dir "$dir/data" --check-scenes --level 3
exit $fail
