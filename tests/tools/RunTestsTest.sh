#!/usr/bin/env bash
# The test runner (tools/run-tests.sh) on the tests of runner-fixture/: a run without failures says
# "retried: none"; a test the X server refused once runs again, is listed with its reason, and the
# run passes; a failure of another cause fails the run on the first try, a refused test beside it
# not run again; a test refused again fails the run; a CTest that fails with a report naming no
# failed test fails the run. A real drawing test program tells an X server that refuses it
# (RefusingXServer.cpp) from one that is not there: only the first is run again.
#
#   RunTestsTest.sh RUNNER REFUSING_X_SERVER DRAWING_PROGRAM
set -uo pipefail
runner=$1
refusing_server=$2
drawing_program=$3
fixture=$(cd "$(dirname "$0")/runner-fixture" && pwd)
work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cmake -S "$fixture" -B "$work/build" -G Ninja -DDRAWING_PROGRAM="$drawing_program" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }

# start_server [ARGUMENT ...]: starts a refusing server and sets `display` to its display, once
# it listens. The number is read from the server's own output, through a pipe of this start: the
# read waits for the line the server prints once it listens, and ends without one only if the
# server exits first.
start_server() {
  exec {server_output}< <(exec "$refusing_server" "$@")
  server=$!
  local number
  read -r number <&"$server_output" || { echo "the refusing X server did not start"; exit 1; }
  display=":$number"
}
# stop_server: ends the server and waits until it is gone, its display free.
stop_server() {
  kill "$server"
  wait "$server" 2>/dev/null
  exec {server_output}<&-
  server=
}
start_server

failures=0
# expect_run DESCRIPTION FIRST SECOND TESTS STATUS RUNS LINE...: runs the runner on the fixture's
# tests matched by TESTS with FIRST and SECOND as the behaviours of the tests of those names; it must
# end with STATUS (0, or 1 for a failed run), "first" and "second" must have run as often as RUNS
# says ("<first> <second>"), and its output must hold a line matching each LINE (grep -E).
expect_run() {
  local description=$1 first=$2 second=$3 tests=$4 status=$5 runs=$6
  shift 6
  local out="$work/out" counts="$work/runs"
  rm -rf "$counts" && mkdir "$counts" && touch "$counts/first" "$counts/second"
  PATH=$path FIRST=$first SECOND=$second FIXTURE_RUNS=$counts FIXTURE_DISPLAY=$display \
    bash "$runner" "$work/build" -R "$tests" >"$out" 2>&1
  local got=$? problems=()
  [ "$got" -eq "$status" ] || problems+=("ended with status $got, not $status")
  local ran
  ran="$(wc -l <"$counts/first") $(wc -l <"$counts/second")"
  [ "$ran" = "$runs" ] || problems+=("first and second ran $ran times, not $runs")
  local line
  for line in "$@"; do
    grep -q -E -x -- "$line" "$out" || problems+=("no line matches: $line")
  done
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "FAILED: $description"
    printf '  %s\n' "${problems[@]}"
    echo "  the runner's output:"
    sed 's/^/    | /' "$out"
  else
    echo "passed: $description"
  fi
}

# The PATH the runner is given; a row may put a CTest of its own in front.
path=$PATH
both='^(first|second)$'
expect_run "a run without failures" pass pass "$both" 0 "1 1" \
  'retried: none'
expect_run "a test refused once runs again and is listed" refused-once pass "$both" 0 "2 1" \
  'retried: first: first: refused by the X server; passed when run again'
expect_run "another failure fails the run at once, a refusal beside it not run again" refused fail "$both" 1 "1 1" \
  '  second \(exit status 1\)' '  first: first: refused by the X server' 'retried: none'
expect_run "a test refused again fails the run" refused pass "$both" 1 "2 1" \
  'retried: first: first: refused by the X server; failed again: failed \(exit status 75\)'
expect_run "a drawing test program that the X server refuses runs again" - - '^drawing$' 1 "0 0" \
  "retried: drawing: the X server at DISPLAY=$display refused the connection \(Maximum number of clients reached\): exit status 75; failed again: failed \(exit status 75\)"

# A CTest whose report is in a form the runner does not read (here: without its tests): the
# failure CTest reports fails the run though the report names none.
mkdir "$work/bin"
cat >"$work/bin/ctest" <<EOF
#!/usr/bin/env bash
$(command -v ctest) "\$@"
status=\$?
sed -i '/<Test Status=/,/<\/Test>/d' "$work/build"/Testing/*/Test.xml
exit \$status
EOF
chmod +x "$work/bin/ctest"
path="$work/bin:$PATH"
expect_run "a failed CTest whose report names no failed test fails the run" fail pass "$both" 1 "1 1" \
  'run-tests: CTest failed \(exit status [1-9][0-9]*\), but its report names no failed test' 'retried: none'
expect_run "a CTest that passes with such a report passes" pass pass "$both" 0 "1 1" 'retried: none'
path=$PATH

stop_server

# The program's own first connection and Qt's are closed in their set-up, without a reason: Qt
# cannot connect, the program asks the server again, which closes once more and then refuses.
start_server --close-first 3
expect_run "a drawing test program whose connection for Qt the X server closes runs again" - - '^drawing$' 1 "0 0" \
  "qt.qpa.xcb: could not connect to display $display" \
  "retried: drawing: the X server at DISPLAY=$display refused the connection \(Maximum number of clients reached\): exit status 75; failed again: failed \(exit status 75\)"
stop_server

# Without a server at the display, the program fails as Qt makes it: no second run.
expect_run "a drawing test program without an X server fails the run at once" - - '^drawing$' 1 "0 0" \
  '  drawing \(.*\)' 'retried: none'

[ "$failures" -eq 0 ]
