# One test of the fixture, named by $1: notes its run in $FIXTURE_RUNS/<name>, then ends as the
# variable of its name in capitals says: pass, fail, refused (as a drawing test program ends when
# the X server refuses it), or refused-once (refused at its first run, passes at the next).
runs="$FIXTURE_RUNS/$1"
echo run >>"$runs"
case "$(printenv "$(echo "$1" | tr a-z A-Z)")" in
  pass) exit 0 ;;
  fail) echo "$1 fails"; exit 1 ;;
  refused) echo "$1: refused by the X server"; exit 75 ;;
  refused-once)
    [ "$(wc -l <"$runs")" -gt 1 ] && exit 0
    echo "$1: refused by the X server"; exit 75 ;;
esac
echo "$1: no behaviour given"
exit 1
