#!/usr/bin/env bash
# Every program's command line. --help (or -h) prints the usage on standard output with exit
# code 0, on a machine without a display and without making the machine folder. An argument the
# program does not take is refused: "<program>: <reason>" and the usage on standard error, exit
# code 2; the program itself refuses before anything starts.
set -euo pipefail
vequant=$1 vqadmin=$2 vqregsvr=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VEQUANT_HOME="$work/machine"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() { echo "$*" >&2; exit 1; }

helps() {  # program arguments...
  local out status=0
  out=$("$@" 2>"$work/err") || status=$?
  [ "$status" -eq 0 ] || fail "$*: exit code $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$*: wrote to standard error: $(cat "$work/err")"
  grep -q "^Usage: $(basename "$1")" <<<"$out" || fail "$*: no usage on standard output: $out"
}

refuses() {  # reason program arguments...
  local reason=$1 out status=0
  shift
  out=$("$@" 2>&1 >/dev/null </dev/null) || status=$?
  [ "$status" -eq 2 ] || fail "$*: exit code $status, not 2: $out"
  grep -qF -- "$(basename "$1"): $reason" <<<"$out" || fail "$*: said \"$out\", not \"$reason\""
  grep -q "^Usage: " <<<"$out" || fail "$*: no usage after the reason: $out"
}

helps "$vequant" --help
helps "$vequant" -h
helps "$vqadmin" --help
helps "$vqadmin" add-company --help
helps "$vqregsvr" --help

# The program takes no arguments, and hands none to Qt (an unknown platform would abort it).
refuses 'unknown argument "-platform"' "$vequant" -platform bogus
refuses 'unknown argument "-style"' "$vequant" -style nosuchstyle
refuses 'unknown argument "receipts.txt"' "$vequant" receipts.txt

refuses "name the libraries to register" "$vqregsvr"
refuses "name the libraries to unregister" "$vqregsvr" /u
refuses "--program-folder takes nothing else" "$vqregsvr" --program-folder libVQAPFinder.so
refuses "unknown option --unregister" "$vqregsvr" --unregister libVQAPFinder.so
refuses "a library's name is empty" "$vqregsvr" ""

[ ! -e "$VEQUANT_HOME" ] || fail "a command line that started nothing made the machine folder"

# vqadmin: an option the command does not take, an argument too many, an empty value.
refuses "no command" "$vqadmin"
refuses "unknown command nosuch" "$vqadmin" nosuch
refuses "unknown option --verbose" "$vqadmin" list --verbose
refuses 'prepare-demo takes no more arguments: "now"' "$vqadmin" prepare-demo now
refuses 'create-site takes no more arguments: "here"' "$vqadmin" create-site here
refuses "unknown option --currncy" "$vqadmin" add-company NEWCO "New Co" --currncy USD
refuses "add-company needs an ID and a name" "$vqadmin" add-company NEWCO
refuses 'add-company takes no more arguments: "Extra"' "$vqadmin" add-company NEWCO "New Co" Extra
refuses "unknown option --nmae" "$vqadmin" add-user CLERK2 --nmae "Second Clerk"
refuses "unknown option --customer" "$vqadmin" load-demo SAMLTD --customer 5
refuses "--site needs a value, and was given an empty one" "$vqadmin" --site "" list
refuses "--ar-version needs a value, and was given an empty one" "$vqadmin" add-company NEWCO "New Co" --ar-version ""
refuses "--periods needs a value" "$vqadmin" add-company NEWCO "New Co" --periods
echo "command lines: usage given, unknown arguments refused with their reason"
