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
exec "$quabon" --headless --seconds "$seconds" --data-dir "$out/data" --input "$replay"
