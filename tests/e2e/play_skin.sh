#!/usr/bin/env bash
# The skin popup: a skin held 3 times shows Free (3/5) and its pick button and leaves 2 uses when
# picked; a video skin is worn after a watched video and shows its video button again next time;
# the back key keeps the worn skin.
. "$(dirname "$0")/play_lib.bash"
play_run play_skin '{"NewRotateTip": 1, "SkinSaveKey_2": 3}'
play_check '
st, t1, p, t2, rv, t3, kept = (dump(n) for n in ("start", "tiles", "picked", "tiles2", "rv", "tiles3", "kept"))
check(st["redPoints"]["skin"], "the skin button shows its mark while a skin has uses")
tiles = {c["index"]: c for c in t1["skinTiles"] if "index" in c}
check(len(t1["skinTiles"]) == 25 and t1["skinTiles"][-1] == {"empty": True}, "24 skins and the empty tile last")
check(tiles[1]["marked"] and tiles[1]["select"] and not tiles[1]["rv"], "skin 1 worn, free to pick")
check(tiles[2]["select"] and tiles[2]["count"] == "Free (3/5)", "3 held uses: %s" % tiles[2])
check(tiles[7]["rv"] and not tiles[7]["select"] and tiles[7]["count"] == "", "skin 7 needs a video: %s" % tiles[7])
check(p["curSkinIndex"] == 2 and p["popups"] == [], "picking skin 2 dresses the cube and closes")
tiles = {c["index"]: c for c in t2["skinTiles"] if "index" in c}
check(tiles[2]["count"] == "Free (2/5)" and tiles[2]["marked"], "one use spent: %s" % tiles[2])
check(rv["curSkinIndex"] == 7 and rv["popups"] == [], "a watched video dresses the cube in skin 7")
tiles = {c["index"]: c for c in t3["skinTiles"] if "index" in c}
check(tiles[7]["rv"] and tiles[7]["marked"], "skin 7 shows its video button again while worn: %s" % tiles[7])
check(kept["curSkinIndex"] == 7 and kept["popups"] == [], "the back key keeps the worn skin")
pr = prefs()
check(pr.get("SkinSaveKey_2") == 2 and pr.get("curSkinSaveKey") == 7, "saved: %s" % pr)
check(events("SelectSkinBtn") == ["SelectSkinBtn Position=2", "SelectSkinBtn Position=7"], "picks: %s" % events("SelectSkinBtn"))
check("RV_played_complete Position=SkinRv_candy" in events("RV_played_complete"), "the video was reported: %s" % events())
'
echo "play_skin: ok"
