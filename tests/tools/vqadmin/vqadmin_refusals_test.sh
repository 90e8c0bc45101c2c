#!/usr/bin/env bash
# vqadmin refuses what would leave the site wrong: an AR version that is no version, documents
# for a customer the company does not have, a site folder it cannot make. Each refusal says why,
# exits non-zero and changes nothing.
set -euo pipefail
vqadmin=$1
VEQUANT_HOME=$(mktemp -d)
export VEQUANT_HOME
trap 'rm -rf "$VEQUANT_HOME"' EXIT
"$vqadmin" prepare-demo >/dev/null
before=$("$vqadmin" list)

refused() {  # expected-message command...
  local expected=$1 out
  shift
  if out=$("$vqadmin" "$@" 2>&1); then echo "vqadmin $*: accepted"; exit 1; fi
  grep -q -- "$expected" <<<"$out" || { echo "vqadmin $*: said \"$out\""; exit 1; }
}
refused "no AR version" set-ar-version OLDLTD "not a version"
refused "no AR version" set-ar-version OLDLTD 5
refused "no AR version" set-ar-version OLDLTD ""
refused "no company NOSUCH" set-ar-version NOSUCH 54A
refused "no AR version" add-company NEWCO "New Co" --ar-version latest
refused "no customer NOBODY" load-demo SAMLTD --documents-for NOBODY 3
# A site folder that cannot be made says why, also when its name is too long.
long=$(printf 'a%.0s' $(seq 300))
refused "cannot make the folder $VEQUANT_HOME/$long for the ERP site: File name too long" \
  --site "$VEQUANT_HOME/$long/site" prepare-demo
refused "the folder $VEQUANT_HOME/$long cannot be made (File name too long)" --site "$VEQUANT_HOME/$long" create-site
refused "is too long: it has 250 bytes" --site "$VEQUANT_HOME/$(printf 'b%.0s' $(seq 250))" prepare-demo
[ "$("$vqadmin" list)" = "$before" ] || { echo "a refusal changed the site"; exit 1; }

# What is right is still taken.
"$vqadmin" set-ar-version OLDLTD 52a
"$vqadmin" list | grep -q "OLDLTD.*AR 52A" || { echo "a valid AR version was not set"; exit 1; }
"$vqadmin" load-demo SAMLTD --documents-for 1100 3
echo "vqadmin: refusals said"
