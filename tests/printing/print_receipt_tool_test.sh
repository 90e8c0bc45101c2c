#!/usr/bin/env bash
# Prints demo receipts with vq_print_receipt on a fresh demo site: one of each transaction type
# into PDF files whose text names the receipt, an entry of the posted batch (printed whatever the
# company's batch list shows), and an entry that is not there, which fails.
set -euo pipefail
vqadmin=$1
tool=$2
VEQUANT_HOME=$(mktemp -d)
export VEQUANT_HOME
trap 'rm -rf "$VEQUANT_HOME"' EXIT
"$vqadmin" prepare-demo >/dev/null

# The demo's open batch (3): a receipt, a second receipt, a prepayment, unapplied cash, a
# miscellaneous receipt.
expect_pdf() {  # entry style text
  local pdf="$VEQUANT_HOME/entry$1.pdf"
  echo ADMIN | "$tool" --company SAMLTD --batch 3 --entry "$1" --style "$2" --pdf "$pdf" >/dev/null
  pdftotext -layout "$pdf" - | grep -q "$3" || { echo "entry $1 ($2): no \"$3\" in the PDF"; exit 1; }
}
expect_pdf 1 3P "Smith Brothers Supply"
expect_pdf 3 2P "Coastal Timber Ltd."
expect_pdf 4 4I "Northern Lights Hotel"
expect_pdf 5 C1 "Service counter"

# An entry of the posted batch is printed while the company's batch list shows open batches only;
# an entry the batch does not hold is not.
echo ADMIN | "$tool" --company SAMLTD --batch 1 --entry 1 --style 0 --pdf "$VEQUANT_HOME/posted.pdf" >/dev/null
[ -s "$VEQUANT_HOME/posted.pdf" ]
if echo ADMIN | "$tool" --company SAMLTD --batch 1 --entry 99 --style 0 --pdf "$VEQUANT_HOME/missing.pdf" 2>/dev/null; then
  echo "an entry that is not there was printed"; exit 1
fi
[ ! -e "$VEQUANT_HOME/missing.pdf" ]

# The tool's own temporary files are hidden files beside FILE that end in ".part".
no_partial_files() {  # case
  if compgen -G "$VEQUANT_HOME/.*.part" >/dev/null; then echo "$1: a partial file was left"; exit 1; fi
}

# A print that fails leaves an existing FILE as it was, and no file of its own behind.
echo "an earlier receipt" >"$VEQUANT_HOME/kept.pdf"
for args in "--batch 99 --entry 1" "--batch 3 --entry 99"; do
  # shellcheck disable=SC2086
  if echo ADMIN | "$tool" --company SAMLTD $args --style 0 --pdf "$VEQUANT_HOME/kept.pdf" 2>/dev/null; then
    echo "$args: a failed print reported success"; exit 1
  fi
  [ "$(cat "$VEQUANT_HOME/kept.pdf")" = "an earlier receipt" ] || { echo "$args: the existing file was lost"; exit 1; }
  no_partial_files "$args"
done
# A print that works replaces it, and leaves a file of the same name with ".part" alone.
echo "someone else's file" >"$VEQUANT_HOME/kept.pdf.part"
echo ADMIN | "$tool" --company SAMLTD --batch 3 --entry 1 --style 3P --pdf "$VEQUANT_HOME/kept.pdf" >/dev/null
pdftotext -layout "$VEQUANT_HOME/kept.pdf" - | grep -q "Smith Brothers Supply" || { echo "the receipt did not replace the file"; exit 1; }
[ "$(cat "$VEQUANT_HOME/kept.pdf.part")" = "someone else's file" ] || { echo "an unrelated FILE.part was lost"; exit 1; }
no_partial_files "a printed receipt"

# A read-only FILE is refused and left as it was.
echo "a locked receipt" >"$VEQUANT_HOME/locked.pdf"
chmod 0444 "$VEQUANT_HOME/locked.pdf"
if echo ADMIN | "$tool" --company SAMLTD --batch 3 --entry 1 --style 3P --pdf "$VEQUANT_HOME/locked.pdf" 2>"$VEQUANT_HOME/locked.err"; then
  echo "a read-only file was replaced"; exit 1
fi
grep -q "read-only" "$VEQUANT_HOME/locked.err" || { echo "the refusal does not say the file is read-only"; exit 1; }
[ "$(cat "$VEQUANT_HOME/locked.pdf")" = "a locked receipt" ] || { echo "the read-only file was changed"; exit 1; }
no_partial_files "a read-only file"

# --help prints the usage and succeeds; an unknown argument or a missing value is refused with the
# reason and the usage.
"$tool" --help >"$VEQUANT_HOME/help.out" || { echo "--help failed"; exit 1; }
grep -q "^Usage: vq_print_receipt --company ID" "$VEQUANT_HOME/help.out" || { echo "--help printed no usage"; exit 1; }
refused_with() {  # reason args...
  local reason=$1; shift
  local status=0
  echo "${PASSWORD:-ADMIN}" | "$tool" "$@" >/dev/null 2>"$VEQUANT_HOME/refused.err" || status=$?
  [ "$status" -ne 0 ] || { echo "$*: not refused"; exit 1; }
  grep -qF -e "$reason" "$VEQUANT_HOME/refused.err" || { echo "$*: no \"$reason\" in: $(cat "$VEQUANT_HOME/refused.err")"; exit 1; }
}
refused_with "unknown argument --bogus" --company SAMLTD --batch 3 --entry 1 --style 3P --pdf "$VEQUANT_HOME/x.pdf" --bogus
refused_with "--pdf needs a value" --company SAMLTD --batch 3 --entry 1 --style 3P --pdf
refused_with "--batch must be a whole number from 1" --company SAMLTD --batch x --entry 1 --style 3P --pdf "$VEQUANT_HOME/x.pdf"

# A name of 254 characters is printed to; one longer than the file system takes is refused with
# the reason.
long=$(printf 'r%.0s' $(seq 250)).pdf
echo ADMIN | "$tool" --company SAMLTD --batch 3 --entry 1 --style 3P --pdf "$VEQUANT_HOME/$long" >/dev/null
[ -s "$VEQUANT_HOME/$long" ] || { echo "a 254-character name was not printed to"; exit 1; }
refused_with "is too long: 304 bytes" --company SAMLTD --batch 3 --entry 1 --style 3P --pdf "$VEQUANT_HOME/$(printf 'r%.0s' $(seq 300)).pdf"
no_partial_files "a long name"

# A wrong password is said as the ERP's refusal.
PASSWORD=WRONG refused_with "cannot sign on to SAMLTD as ADMIN: Invalid sign-on information." \
  --company SAMLTD --batch 3 --entry 1 --style 3P --pdf "$VEQUANT_HOME/x.pdf"
echo "vq_print_receipt: demo receipts printed"
