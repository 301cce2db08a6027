#!/usr/bin/env bash
# The advert consent form: on the first start (where consent is needed) it comes before
# any advert request; a refusal loads adverts that are not personalised and tells the
# mediated networks so; the answer is kept across a restart, where no form shows; and it
# can be changed from the settings popup.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/first" <<'SCRIPT'
ads consent-required on
wait 3
dump
press UIConsentForm.refuseBtn
ads fill rewarded 1
wait 3
dump
SCRIPT
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 4 --script "$data/first" >"$data/out1" 2>"$data/err1" \
  || fail "first run exited $?: $(tail -3 "$data/err1")"
python3 - "$data/out1" <<'PY' || fail "first start"
import json, sys
asking, refused = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
house = asking["ads"]["house"]
assert asking["ui"]["UIConsentForm.agreeBtn"]["visible"] and asking["ui"]["UIConsentForm.refuseBtn"]["visible"], asking["ui"]
assert house["consentFormShowing"] and house["consent"] == "unknown", house
assert all(k["loads"] == 0 for k in house["kinds"].values()), "nothing is requested before the answer"
assert not asking["ads"]["initialized"], asking["ads"]

house = refused["ads"]["house"]
assert "UIConsentForm.agreeBtn" not in refused["ui"], "the form is gone"
assert house["consent"] == "refused" and not house["personalised"], house
assert refused["ads"]["initialized"] and refused["ads"]["rewardedReady"], refused["ads"]
assert house["mediationConsent"] and all(m.endswith("=false") for m in house["mediationConsent"]), house["mediationConsent"]
PY

cat >"$data/second" <<'SCRIPT'
ads consent-required on
wait 9
dump
press UIGamePlay._settingBtn
wait 0.5
press UISettingPopup._privacyBtn
wait 0.2
dump
press UIConsentForm.agreeBtn
wait 0.5
dump
SCRIPT
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 4 --script "$data/second" >"$data/out2" 2>"$data/err2" \
  || fail "second run exited $?: $(tail -3 "$data/err2")"
python3 - "$data/out2" <<'PY' || fail "restart and settings"
import json, sys
kept, asking, granted = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
house = kept["ads"]["house"]
assert house["consent"] == "refused" and not house["consentFormShowing"], "the answer is kept: no form on a restart"
assert kept["ads"]["initialized"] and house["kinds"]["rewarded"]["loads"] == 1, kept["ads"]
assert not house["personalised"], house

assert asking["ui"]["UIConsentForm.agreeBtn"]["visible"], "the settings open the form again"
assert "not personalised" in asking["ui"]["UIConsentForm.current"]["text"], asking["ui"]["UIConsentForm.current"]

house = granted["ads"]["house"]
assert house["consent"] == "granted", house
assert house["mediationConsent"][-4:] and all(m.endswith("=true") for m in house["mediationConsent"][-4:]), house
PY
echo PASS
