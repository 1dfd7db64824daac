#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a recording with Python's own sqlite3 module only, as a user's
script would, and checks that every sweep holds the carrier of the scene.

usage: check_recording.py FILE --sweeps N --carrier-mhz F --level L
       [--tolerance DB] [--first-hz HZ --step-hz HZ --points N] [--rbw-hz HZ]
Exit 0 when every check holds; otherwise the first failure on stderr.
"""
import argparse
import sqlite3
import struct
import sys


def fail(message):
    print("check_recording: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("file")
    p.add_argument("--sweeps", type=int, required=True)
    p.add_argument("--carrier-mhz", type=float, required=True)
    p.add_argument("--level", type=float, required=True)
    p.add_argument("--tolerance", type=float, default=1.5)
    p.add_argument("--first-hz", type=float)
    p.add_argument("--step-hz", type=float)
    p.add_argument("--points", type=int)
    p.add_argument("--rbw-hz", type=float)
    a = p.parse_args()

    db = sqlite3.connect("file:%s?mode=ro" % a.file, uri=True)
    rec = db.execute("SELECT station, program_version, module_identity, created_ns "
                     "FROM recording").fetchall()
    if len(rec) != 1:
        fail("%d recording rows, not 1" % len(rec))
    rows = db.execute("SELECT seq, start_ns, end_ns, first_hz, step_hz, points, rbw_hz, "
                      "unit, detector, levels FROM sweep ORDER BY id").fetchall()
    if len(rows) != a.sweeps:
        fail("%d sweeps, not %d" % (len(rows), a.sweeps))
    last_start = rec[0][3] - 1
    for seq, start, end, first_hz, step_hz, points, rbw, unit, detector, blob in rows:
        if start <= last_start:
            fail("sweep %d: start %d not after %d" % (seq, start, last_start))
        if end < start:
            fail("sweep %d ends before it starts" % seq)
        last_start = start
        if len(blob) != 4 * points:
            fail("sweep %d: %d bytes of levels for %d points" % (seq, len(blob), points))
        for name, want, got in (("first_hz", a.first_hz, first_hz), ("step_hz", a.step_hz, step_hz),
                                ("points", a.points, points), ("rbw_hz", a.rbw_hz, rbw)):
            if want is not None and abs(want - got) > 1e-3:
                fail("sweep %d: %s %r, not %r" % (seq, name, got, want))
        levels = struct.unpack("<%df" % points, blob)
        k = max(range(points), key=lambda i: levels[i])
        mhz = (first_hz + k * step_hz) / 1e6
        if abs(mhz - a.carrier_mhz) > 0.05:
            fail("sweep %d: the maximum at %.3f MHz, not %.3f" % (seq, mhz, a.carrier_mhz))
        if abs(levels[k] - a.level) > a.tolerance:
            fail("sweep %d: the carrier at %.2f %s, not %.2f" % (seq, levels[k], unit, a.level))
    print("check_recording: %d sweeps hold the carrier" % len(rows))


main()
