#!/usr/bin/env bash
# Plays one walk of tools/replays/ headless on a fresh data folder, in its own output folder (where
# its screenshots land). Usage: run_replay.sh QUABON REPLAY SECONDS OUT_DIR
set -euo pipefail
quabon=$1 replay=$2 seconds=$3 out=$4
rm -rf "$out"
mkdir -p "$out/data"
cd "$out"
export QUABON_SETTING_CLOUD_BACKEND=${QUABON_SETTING_CLOUD_BACKEND:-local}
export QUABON_SETTING_ADS_APP_OPEN=${QUABON_SETTING_ADS_APP_OPEN:-0}
# The walks drag over letters where this seed's shuffle puts them.
export QUABON_SETTING_RANDOM_SEED=${QUABON_SETTING_RANDOM_SEED:-12345}
exec "$quabon" --headless --seconds "$seconds" --data-dir "$out/data" --input "$replay"
