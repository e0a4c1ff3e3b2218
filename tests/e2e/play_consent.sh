#!/usr/bin/env bash
# The first start shows the privacy consent before the settings popup; it keeps every input to
# itself, agreeing is stored and the next start goes without it; declining quits.
. "$(dirname "$0")/play_lib.bash"
play_consent=ask
play_run play_consent_first
play_run play_consent_later
rm -rf "$tmp/data" && mkdir -p "$tmp/data"
play_run play_consent_cancel
play_check '
s, st, t, a, l = (dump(n) for n in ("consent_shown", "consent_still", "consent_policy_text", "consent_agreed", "consent_later"))
check(s.get("policyPopup") is True and s["popups"] == [] and not s["Inited"], "the consent comes first, alone: %s" % s["popups"])
check(st.get("policyPopup") is True and st["historyCount"] == 0 and st["popups"] == [],
      "back key, taps and shortcuts do nothing behind it: %s" % st["popups"])
check(t["popups"] == ["GamePolicyTextPopup"] and t.get("policyPopup") is True, "no host: the shipped policy text: %s" % t["popups"])
check("policyPopup" not in a and a["popups"] == ["GameSettingPopup"], "agreeing goes on to the settings popup: %s" % a["popups"])
check("policyPopup" not in l, "the next start skips the consent")
check(not exists("consent_after_cancel"), "declining quits at once")
'
echo "play_consent: ok"
