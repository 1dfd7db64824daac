#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two stations record into one PostgreSQL server at once, each also into a
# file; the server restarts in the middle. Checked with psql and sqlite3:
# every sweep in the database once, in order, agreeing with the file, and no
# password in anything the tool prints.
#
# usage: postgres_recording_test.sh ORV7300_SWEEP
# The server is a throw-away cluster in a temporary directory, run as an
# unprivileged user, on a Unix socket there only (no TCP).
set -euo pipefail
tool=$1
pgbin=/usr/lib/postgresql/15/bin
dir=$(mktemp -d /tmp/orv_pg.XXXXXX)
chmod 755 "$dir"
if [ "$(id -u)" = 0 ]; then
  owner=nobody
  chown "$owner" "$dir"
  as_owner() { setpriv --reuid="$owner" --regid=nogroup --clear-groups -- "$@"; }
else
  owner=$(id -un)
  as_owner() { "$@"; }
fi
port=$((20000 + $$ % 10000))
cleanup() {
  as_owner "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "postgres_recording_test: $*" >&2; exit 1; }

as_owner "$pgbin/initdb" -D "$dir/data" -U "$owner" --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; fail "initdb failed"; }
start() {
  as_owner "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port" "$@" >/dev/null
}
start start
export PGHOST=$dir PGPORT=$port PGUSER=$owner
psql -q -d postgres -c 'CREATE DATABASE spectrum' >/dev/null

scene=$dir/scene.json
echo '{"emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]}' >"$scene"
# A password in the URI (trust lets it pass) that must never be printed.
uri="postgresql://$owner:Secret-pw-7300@/spectrum?host=$dir&port=$port"
record() {  # station, file, seconds
  ORV7300_SIM_SCENE=$scene "$tool" --sim --no-pacing --center 433.92 --span 10 --rbw 120k \
    --record "$uri" --record "$2" --station "$1" --duration "$3" 2>"$dir/$1.err"
}
record north "$dir/north.orvrec" 6 &
north=$!
record south "$dir/south.orvrec" 6 &
south=$!
sleep 2.5
start restart -m fast
wait $north || { cat "$dir/north.err" >&2; fail "station north failed"; }
wait $south || { cat "$dir/south.err" >&2; fail "station south failed"; }

grep -q "Secret-pw-7300" "$dir"/*.err && fail "the password was printed"
grep -q "postgresql://$owner:\*\*\*@/spectrum" "$dir/north.err" || fail "no masked URI: $(cat "$dir/north.err")"
restart_seen=$(grep -c "database system is shut down\|ready to accept" "$dir/server.log" || true)
[ "$restart_seen" -ge 2 ] || fail "the server did not restart"

for station in north south; do
  rows=$(psql -At -d spectrum -c "SELECT count(*) FROM sweep s JOIN recording r ON r.id = s.recording_id WHERE r.station = '$station'")
  max=$(psql -At -d spectrum -c "SELECT max(seq) FROM sweep s JOIN recording r ON r.id = s.recording_id WHERE r.station = '$station'")
  [ "$rows" -ge 20 ] || fail "$station: only $rows sweeps in the database"
  [ "$rows" = "$max" ] || fail "$station: $rows rows but seq up to $max (lost or doubled)"
  grep -q "recorded $rows sweeps to postgresql" "$dir/$station.err" || fail "$station: $(cat "$dir/$station.err")"
  # The same sweeps, column by column, in the database and in the file.
  psql -At -F '|' -d spectrum -c "SELECT seq, start_ns, end_ns, round(first_hz::numeric, 3), round(step_hz::numeric, 3), points, round(rbw_hz::numeric, 3), detector, unit, encode(levels, 'hex') FROM sweep s JOIN recording r ON r.id = s.recording_id WHERE r.station = '$station' ORDER BY seq" >"$dir/$station.pg"
  sqlite3 -separator '|' "$dir/$station.orvrec" "SELECT seq, start_ns, end_ns, printf('%.3f', first_hz), printf('%.3f', step_hz), points, printf('%.3f', rbw_hz), detector, unit, lower(hex(levels)) FROM sweep ORDER BY seq" >"$dir/$station.sqlite"
  cmp -s "$dir/$station.pg" "$dir/$station.sqlite" ||
    { diff <(cut -c1-150 "$dir/$station.pg") <(cut -c1-150 "$dir/$station.sqlite") | head -5 >&2; fail "$station: the database and the file differ"; }
done
echo "postgres_recording_test: two stations, $(psql -At -d spectrum -c 'SELECT count(*) FROM sweep') sweeps, restart survived"
