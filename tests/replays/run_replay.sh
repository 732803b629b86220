#!/usr/bin/env bash
# Plays one walk of tools/replays/ headless on a fresh data folder, in its own output folder (where
# its screenshots land). Usage: run_replay.sh QUABON REPLAY SECONDS OUT_DIR
# With QUABON_REPLAY_PROFILE="Key=value ..." the walk is a returning player's: a first start signs
# the new player in, then those values are written into its prefs.db as saves the cloud has not
# seen yet (so the cloud's copy does not take them back), and the walk plays from there.
set -euo pipefail
quabon=$1 replay=$2 seconds=$3 out=$4
rm -rf "$out"
mkdir -p "$out/data"
cd "$out"
export QUABON_SETTING_CLOUD_BACKEND=${QUABON_SETTING_CLOUD_BACKEND:-local}
export QUABON_SETTING_ADS_APP_OPEN=${QUABON_SETTING_ADS_APP_OPEN:-0}
# The walks drag over letters where this seed's shuffle puts them.
export QUABON_SETTING_RANDOM_SEED=${QUABON_SETTING_RANDOM_SEED:-12345}
# With QUABON_REPLAY_SERVER=PATH the walk has a quabon-server of its own, on a free port, for the
# services without a local stand-by (the level generator, the dictionary and the translator).
if [ -n "${QUABON_REPLAY_SERVER:-}" ]; then
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  "$QUABON_REPLAY_SERVER" --port "$port" --data-dir "$out/server" 2>"$out/server.log" &
  server=$!
  trap 'kill $server 2>/dev/null || true' EXIT
  for _ in $(seq 1 200); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
  for host in REMOTE_SETTINGS LEVEL_GENERATOR DICTIONARY TRANSLATION; do export "QUABON_SETTING_${host}_HOST=http://127.0.0.1:$port"; done
fi
if [ -n "${QUABON_REPLAY_PROFILE:-}" ]; then
  "$quabon" --headless --seconds 4 --data-dir "$out/data" >"$out/first_start.log" 2>&1
  sql=""
  for pair in $QUABON_REPLAY_PROFILE; do
    key=${pair%%=*} value=${pair#*=}
    [[ $key =~ ^[A-Za-z_0-9]+$ && $value =~ ^[A-Za-z_0-9.-]*$ ]] || { echo "bad profile value $pair"; exit 2; }
    type=string
    [[ $value =~ ^-?[0-9]+$ ]] && type=int
    sql+="insert or replace into kv(key, type, value) values('$key', '$type', '$value');"
  done
  sqlite3 "$out/data/prefs.db" "$sql update kv set value=value+10 where key='CloudSaveSerial';"
fi
"$quabon" --headless --seconds "$seconds" --data-dir "$out/data" --input "$replay"
