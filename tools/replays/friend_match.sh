#!/usr/bin/env bash
# Two players on one quabon-server, each a headless game driven by its replay: a friend match from
# the invitation to the rematch. Screenshots of both sides go to OUT_DIR (default ./friend_match).
# Usage: tools/replays/friend_match.sh [OUT_DIR] [BUILD_DIR] [WALK]   (BUILD_DIR: default
# build/default; the players, their server and its data live in a temporary folder; WALK: the walks
# tools/replays/WALK_inviter.txt and WALK_invitee.txt, default friend_match). Both games keep
# FRIEND_MATCH_PACE times the wall clock (default 4), so they stay in step whatever the machine; the
# invited friend keeps FRIEND_MATCH_INVITEE_PACE times it when that is set. Each game runs
# FRIEND_MATCH_SECONDS of game time (default 290; the friend's FRIEND_MATCH_INVITEE_SECONDS when set).
# The run fails when a replay stops (a tap on something that is not there, a check that fails), a
# screenshot is missing, or the friend's log lacks the line FRIEND_MATCH_INVITEE_LOG_HAS when set.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-friend_match}" && cd "${1:-friend_match}" && pwd)
bin=${2:-$root/build/default}
walk=${3:-friend_match}
pace=${FRIEND_MATCH_PACE:-4}
invitee_pace=${FRIEND_MATCH_INVITEE_PACE:-$pace}
seconds=${FRIEND_MATCH_SECONDS:-290}
invitee_seconds=${FRIEND_MATCH_INVITEE_SECONDS:-$seconds}
work=$(mktemp -d)
[ -n "${FRIEND_MATCH_KEEP:-}" ] && echo "work folder $work"
trap 'kill $(jobs -p) 2>/dev/null || true; mkdir -p "$out/logs"; cp "$work"/*.log "$out/logs/" 2>/dev/null || true; [ -n "${FRIEND_MATCH_KEEP:-}" ] || rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
url=http://127.0.0.1:$port
"$bin/server/quabon-server" --port "$port" --data-dir "$work/server" 2>"$work/server.log" &
for _ in $(seq 1 100); do curl -s -o /dev/null "$url/" && break; sleep 0.1; done
for host in REMOTE_SETTINGS CLOUD LEVEL_GENERATOR DICTIONARY TRANSLATION; do export "QUABON_SETTING_${host}_HOST=$url"; done
export QUABON_SETTING_ADS_APP_OPEN=0  # no ad over the home screen at the start
game() { "$bin/app/quabon" --headless --pace "$pace" "$@"; }
invitee_game() { "$bin/app/quabon" --headless --pace "$invitee_pace" "$@"; }

# A first start signs each player in.
for p in ann bo; do
  mkdir -p "$work/$p"
  game --seconds 12 --data-dir "$work/$p" >"$work/$p.first.log" 2>&1
done
secret() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['cloud_remote.' + sys.argv[2]])" "$work/$1/secure.json" "$2"; }
post() { curl -sf -o /dev/null -w "$2 %{http_code}\\n" -H "Authorization: Bearer $(secret "$1" token)" -H 'Content-Type: application/json' -d "$3" "$url$2"; }
ann=$(secret ann uid)
bo=$(secret bo uid)
# They become friends as their devices would make it: Ann's request (the server's operation, and
# her own note of it), Bo's acceptance (the server's operation on Ann's lists, and his own lists).
post ann /cloud/friends/request "{\"to\": \"$bo\"}"
post ann /cloud/db/set "{\"path\": \"users/$ann/SentRequests\", \"value\": \"$bo;\"}"
post bo /cloud/friends/accept "{\"from\": \"$ann\"}"
post bo /cloud/db/update "{\"path\": \"users/$bo\", \"children\": {\"PlayerFriends\": \"$ann;\", \"PendingRequests\": \"\"}}"
# Both are returning players past the online page's level, with two blue cards.
for p in ann bo; do
  name=$([ $p = ann ] && echo Ann || echo Bo)
  sqlite3 "$work/$p/prefs.db" "update kv set value=40 where key='Current_Level'; update kv set value=1 where key='OnlineTutorial';
    update kv set value='$name' where key='PlayerName'; update kv set value=2 where key='BlueTokens';
    update kv set value=200 where key='coinsCount';
    update kv set value=value+10 where key='CloudSaveSerial';"
done

cd "$out"
rm -f inviter_*.png invitee_*.png
QUABON_SETTING_RANDOM_SEED=1 game --data-dir "$work/ann" --input "$root/tools/replays/${walk}_inviter.txt" --seconds "$seconds" >"$work/ann.log" 2>&1 &
inviter=$!
QUABON_SETTING_RANDOM_SEED=2 invitee_game --data-dir "$work/bo" --input "$root/tools/replays/${walk}_invitee.txt" --seconds "$invitee_seconds" \
  >"$work/bo.log" 2>&1 &
invitee=$!
status=0
wait "$inviter" || { echo "the inviter's replay stopped (status $?): $(grep -m1 'quabon:' "$work/ann.log")"; status=1; }
wait "$invitee" || { echo "the invitee's replay stopped (status $?): $(grep -m1 'quabon:' "$work/bo.log")"; status=1; }
for side in inviter invitee; do
  for line in $(grep -o "${side}_[a-z0-9_]*\.png" "$root/tools/replays/${walk}_$side.txt"); do
    [ -s "$line" ] || { echo "missing screenshot $line"; status=1; }
  done
done
if [ -n "${FRIEND_MATCH_INVITEE_LOG_HAS:-}" ] && ! grep -qF "$FRIEND_MATCH_INVITEE_LOG_HAS" "$work/bo.log"; then
  echo "the invitee's log lacks: $FRIEND_MATCH_INVITEE_LOG_HAS"
  status=1
fi
ls "$out"
exit $status
