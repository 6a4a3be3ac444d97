#!/usr/bin/env bash
# Runs the tests of a build folder with CTest, and runs a test again only when it ended because the
# X server refused its connection: under a full parallel load the one X server of a run can refuse a
# test program's connection, or close it in its set-up, which no test can recover from. A test
# program that draws tells that cause apart itself (tests/support/XServerCheck.cpp): it ends with
# the status below and one line that says what the server did. Every such test runs once more, after
# the whole run; any other failure fails the run at once, without a second try, and a test that fails again
# fails the run. The last lines name every test run again and why (the last line of its output, the
# program's own), or say "retried: none".
#
#   tools/run-tests.sh BUILD_FOLDER [CTEST_ARGUMENT ...]
#
# The arguments go to both runs of CTest (the second also gets the -R that picks the tests to run
# again). How each test ended is read from the report CTest writes with -T Test
# (BUILD_FOLDER/Testing/<tag>/Test.xml), which holds each failed test's exit status. When CTest
# itself fails and its report names no failed test (a report written in a form this script does not
# read, or a CTest that ended early), the run fails: a report that cannot be read is never a pass.
set -uo pipefail

# The status of a test program whose connection the X server refused (EX_TEMPFAIL of sysexits.h);
# tests/support/XServerCheck.cpp ends with it.
readonly refused_status=75

if [ $# -lt 1 ] || [ ! -f "$1/CTestTestfile.cmake" ]; then
  echo "usage: run-tests.sh BUILD_FOLDER [CTEST_ARGUMENT ...] (a folder with CTestTestfile.cmake)" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift

# run_ctest REPORT [CTEST_ARGUMENT ...]: runs CTest, its output shown as it comes, then writes to
# REPORT one line per test that ran, its fields separated by tabs: status (passed, skipped, failed,
# or notrun for a test CTest could not start), exit code (CTest's word: Failed, SEGFAULT, Timeout...; "-" when none), exit value ("-"
# when none), name, and the last line of the test's output. False when CTest wrote no report, or
# failed with a report that names no failed test.
run_ctest() {
  local into=$1
  shift
  rm -f "$build"/Testing/*/Test.xml
  # CTest's errors go through a filter that drops its complaint of a missing DartConfiguration.tcl.
  # The two are one pipeline, which ends when both have ended: the filter's last lines come before
  # what this script prints next, never after it has ended.
  { ctest --test-dir "$build" -T Test --no-compress-output --output-on-failure "$@" 2>&1 >&3 3>&- |
    grep --line-buffered -v '^Cannot find file: .*/DartConfiguration.tcl$' >&2; } 3>&1
  local status=${PIPESTATUS[0]}
  local tag report
  tag=$(head -n 1 "$build/Testing/TAG" 2>/dev/null)
  report="$build/Testing/$tag/Test.xml"
  if [ -z "$tag" ] || [ ! -f "$report" ]; then
    echo "run-tests: CTest wrote no report (exit status $status)" >&2
    return 1
  fi
  awk '
    function plain(s) {
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
      gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s); gsub(/\t/, " ", s)
      return s
    }
    function value(s) {
      sub(/.*<Value>/, "", s)
      sub(/<\/Value>.*/, "", s)
      return plain(s)
    }
    /<Test Status="/ {
      status = $0; sub(/.*<Test Status="/, "", status); sub(/".*/, "", status)
      name = ""; code = "-"; exitValue = "-"; last = ""; wanted = ""; output = 0
      next
    }
    /<Name>/ && name == "" {
      name = $0; sub(/.*<Name>/, "", name); sub(/<\/Name>.*/, "", name)
      name = plain(name)
      next
    }
    /name="Exit Code"/ { wanted = "code"; next }
    /name="Exit Value"/ { wanted = "value"; next }
    /name="Completion Status"/ { wanted = "completion"; next }
    wanted != "" && /<Value>/ {
      if (wanted == "code") code = value($0)
      else if (wanted == "value") exitValue = value($0)
      else if (status == "notrun" && (value($0) ~ /^SKIP_/ || value($0) == "Disabled")) status = "skipped"
      else if (status == "notrun") code = value($0)
      wanted = ""
      next
    }
    /<Measurement>/ { output = 1; next }
    output {
      done = $0 ~ /<\/Value>/
      line = value($0)
      if (line ~ /[^ \t\r]/) last = line
      if (done) output = 0
      next
    }
    /<\/Test>/ && name != "" {
      printf "%s\t%s\t%s\t%s\t%s\n", status, code, exitValue, name, last
      name = ""
    }
  ' "$report" >"$into"
  if [ "$status" -ne 0 ] && ! awk -F'\t' '$1 != "passed" && $1 != "skipped" { found = 1 } END { exit !found }' "$into"; then
    echo "run-tests: CTest failed (exit status $status), but its report names no failed test" >&2
    return 1
  fi
}

# The names read from the input, one a line, as a CTest regular expression that picks exactly them.
exact_names() {
  local first=1 name
  printf '^('
  while IFS= read -r name; do
    [ $first -eq 1 ] || printf '|'
    first=0
    printf '%s' "$name" | sed 's/[][\\.*+?^$(){}|]/\\&/g'
  done
  printf ')$'
}

# An awk function: how the test of a report line ended, in words.
readonly ending='function ending() { return $2 == "Failed" ? "exit status " $3 : $2 }'

first_report=$(mktemp)
second_report=$(mktemp)
trap 'rm -f "$first_report" "$second_report"' EXIT

if ! run_ctest "$first_report" "$@"; then
  echo "retried: none"
  exit 1
fi
refused=$(awk -F'\t' -v s="$refused_status" '$1 == "failed" && $2 == "Failed" && $3 == s' "$first_report")
others=$(awk -F'\t' -v s="$refused_status" '$1 != "passed" && $1 != "skipped" && !($2 == "Failed" && $3 == s)' "$first_report")

if [ -n "$others" ]; then
  echo
  echo "Failed, not run again:"
  awk -F'\t' "$ending"'{ printf "  %s (%s)\n", $4, ending() }' <<<"$others"
  if [ -n "$refused" ]; then
    echo "Refused by the X server, not run again since the run fails:"
    awk -F'\t' '{ printf "  %s: %s\n", $4, $5 }' <<<"$refused"
  fi
  echo "retried: none"
  exit 1
fi
if [ -z "$refused" ]; then
  echo "retried: none"
  exit 0
fi

echo
echo "Running again the tests whose connection the X server refused:"
awk -F'\t' '{ printf "  %s\n", $4 }' <<<"$refused"
failed=0
run_ctest "$second_report" "$@" -R "$(cut -f4 <<<"$refused" | exact_names)" || failed=1
echo
while IFS=$'\t' read -r _ _ _ name why; do
  again=$(NAME=$name awk -F'\t' "$ending"'$4 == ENVIRON["NAME"] { printf "%s (%s)", $1, ending(); exit }' \
    "$second_report")
  case "$again" in
    passed*) outcome="passed when run again" ;;
    "") outcome="did not run again"; failed=1 ;;
    *) outcome="failed again: $again"; failed=1 ;;
  esac
  echo "retried: $name: $why; $outcome"
done <<<"$refused"
exit $failed
