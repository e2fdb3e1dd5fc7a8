#!/usr/bin/env bash
# Usage: difftool-test.sh ZORVANE SITUATION
# Makes a temporary git repository, changes its files as SITUATION says, configures
# difftool.zorvane.cmd to run ZORVANE --report, and checks what `git difftool --tool=zorvane
# --no-prompt` prints and returns, without and with --trust-exit-code.
set -euo pipefail
zorvane=$(realpath "$1") situation=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the user's own git or Zorvane configuration takes part.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config GIT_CONFIG_NOSYSTEM=1
export ZORVANE_SETTINGS=$work/settings.db TMPDIR=$work/tmp LC_ALL=C.UTF-8
mkdir -p "$HOME" "$TMPDIR"
repo=$work/repo
git init -q "$repo"
cd "$repo"
git config user.name Tester
git config user.email tester@example.invalid
# $MERGED is the file's name in the repository; $LOCAL is a temporary copy of the committed
# version, $REMOTE the working-tree file. The quoted program path may hold spaces.
git config difftool.zorvane.cmd \
  "echo \"== \$MERGED\"; '${zorvane//\'/\'\\\'\'}' --report \"\$LOCAL\" \"\$REMOTE\""

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

commit() {
  git add -A
  git commit -qm "$1"
}

# Runs git difftool with the given extra options; sets out (stdout with the temporary folder of
# the committed versions replaced by <old>), err and status.
difftool() {
  local raw
  status=0
  raw=$(git difftool --tool=zorvane --no-prompt "$@" 2>"$work/stderr") || status=$?
  out=$(printf '%s\n' "$raw" | sed -E "s#$TMPDIR/[^/]*/#<old>/#")
  err=$(cat "$work/stderr")
}

expect_output() {
  local what=$1 expected
  expected=$(cat)
  if [ "$out" != "$expected" ]; then
    fail "$what: the output differs (expected, then seen):"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out") || true
  fi
}

# expect_status WHAT success|failure
expect_status() {
  case $2 in
  success) [ "$status" -eq 0 ] || fail "$1: exit status $status, expected 0" ;;
  failure) [ "$status" -ne 0 ] || fail "$1: exit status 0, expected a failure" ;;
  esac
}

expect_no_errors() {
  [ -z "$err" ] || fail "$1: git or the tool complained: $err"
}

case $situation in
changed-line)
  printf 'alpha\nbeta\ngamma\n' >notes.txt
  commit first
  printf 'alpha\nBETA\ngamma\n' >notes.txt
  report='== notes.txt
File 1: <old>/notes.txt (4 lines)
      2  beta
File 2: notes.txt (4 lines)
      2  BETA

File 1: 1 difference found.  File 2: 1 difference found. '
  # Plain difftool shows the report and succeeds: git ignores the tool's status.
  difftool
  expect_output "difftool" <<<"$report"
  expect_status "difftool" success
  expect_no_errors "difftool"
  # With --trust-exit-code the difference makes git fail (git 2.39 says "external diff died"
  # and exits 128 where newer versions pass the tool's 1 on), after the same report.
  difftool --trust-exit-code
  expect_output "difftool --trust-exit-code" <<<"$report"
  expect_status "difftool --trust-exit-code" failure
  ;;
moved-lines)
  # Lines that only moved are no difference for Zorvane, so even a trusted exit status is 0.
  printf 'one\ntwo\nthree\n' >list.txt
  commit first
  printf 'three\none\ntwo\n' >list.txt
  report='== list.txt
File 1: <old>/list.txt (4 lines)
File 2: list.txt (4 lines)

No differences found.'
  difftool --trust-exit-code
  expect_output "difftool --trust-exit-code" <<<"$report"
  expect_status "difftool --trust-exit-code" success
  expect_no_errors "difftool --trust-exit-code"
  ;;
several-files)
  # git runs the tool once per changed file, in path order; names with spaces arrive whole.
  printf 'a\nb\n' >'my notes.txt'
  printf 'same\n' >unchanged.txt
  printf 'x\ny\n' >zeta.txt
  commit first
  printf 'a\nB\n' >'my notes.txt'
  printf 'x\ny\nz\n' >zeta.txt
  difftool
  expect_output "difftool" <<'EOF_REPORT'
== my notes.txt
File 1: <old>/my notes.txt (3 lines)
      2  b
File 2: my notes.txt (3 lines)
      2  B

File 1: 1 difference found.  File 2: 1 difference found. 
== zeta.txt
File 1: <old>/zeta.txt (3 lines)
File 2: zeta.txt (4 lines)
      3  z

File 1: 0 differences found.  File 2: 1 difference found. 
EOF_REPORT
  expect_status "difftool" success
  expect_no_errors "difftool"
  # Trusting the status, git stops at the first file that differs.
  difftool --trust-exit-code
  [[ "$out" == "== my notes.txt"* && "$out" != *"== zeta.txt"* ]] ||
    fail "difftool --trust-exit-code went on after the first difference: $out"
  expect_status "difftool --trust-exit-code" failure
  ;;
deleted-file)
  # The deleted file's side is /dev/null: all its lines are unmatched against an empty file,
  # the empty one after the last line break too (nothing occurs in an empty text).
  printf 'kept\ngone\n' >old.txt
  commit first
  rm old.txt
  difftool --trust-exit-code
  expect_output "difftool --trust-exit-code" <<'EOF_REPORT'
== old.txt
File 1: <old>/old.txt (3 lines)
      1  kept
      2  gone
      3  
File 2: /dev/null (0 lines)

File 1: 1 difference found.  File 2: 0 differences found. 
EOF_REPORT
  expect_status "difftool --trust-exit-code" failure
  ;;
*)
  echo "unknown situation: $situation" >&2
  exit 2
  ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "git difftool: $situation in order."
