#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records over SCPI with PyVISA, as a test engineer's script would, then
reads the file with Python's sqlite3 alone.

    /usr/bin/python3 scpi_recording_session.py --launch build/bin/orv7300-sweep

Starts the headless tool's SCPI server on the simulated module in a
temporary working directory; MMEM:STOR:REC 'band.orvrec' while sweeping,
the state query, STOP; a second STOP, a path outside the working directory
and a database URI are refused with their errors.
"""

import argparse
import importlib.util
import json
import os
import shutil
import sqlite3
import struct
import sys
import tempfile
import time

import pyvisa

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "pyvisa_session", os.path.join(HERE, "..", "..", "..", "scripts", "scpi-pyvisa-session.py"))
pyvisa_session = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pyvisa_session)
fail = pyvisa_session.fail


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--launch", required=True)
    args = parser.parse_args()
    tool = os.path.abspath(args.launch)
    work = tempfile.mkdtemp(prefix="orv_scpi_rec_")
    try:
        os.chdir(work)
        record(tool, work)
    finally:
        shutil.rmtree(work)


def record(tool, work):
    with open("scene.json", "w") as scene:
        json.dump(pyvisa_session.SCENE, scene)
    proc, port = pyvisa_session.launch(tool, os.path.join(work, "scene.json"))
    rm = pyvisa.ResourceManager("@py")
    inst = rm.open_resource("TCPIP::127.0.0.1::%d::SOCKET" % port, read_termination="\n",
                            write_termination="\n", timeout=30000)
    inst.write("FREQ:SPAN 10 MHZ;CENT 433.92 MHZ;:BAND 120 KHZ")
    inst.query("*OPC?")
    inst.write("INIT:CONT ON")
    if inst.query("MMEM:STOR:REC:STAT?") != '0,"",0,0,0':
        fail("recording before it was asked for")
    inst.write("MMEM:STOR:REC 'band.orvrec'")
    if inst.query("SYST:ERR?") != '0,"No error"':
        fail("MMEM:STOR:REC was refused")
    time.sleep(1.0)
    state = inst.query("MMEM:STOR:REC:STAT?").split(",")
    print("MMEM:STOR:REC:STAT? ->", ",".join(state))
    if state[0] != "1" or not state[1].endswith('band.orvrec"') or int(state[2]) < 3:
        fail("the state query does not show the recording")
    inst.write("MMEM:STOR:REC 'other.orvrec'")
    if not inst.query("SYST:ERR?").startswith("-250,"):
        fail("a second recording was not refused")
    inst.write("MMEM:STOR:REC:STOP")
    if inst.query("MMEM:STOR:REC:STAT?").split(",")[0] != "0":
        fail("STOP did not stop")
    for command, code in (("MMEM:STOR:REC:STOP", "-200,"), ("MMEM:STOR:REC '../x.orvrec'", "-257,"),
                          ("MMEM:STOR:REC 'postgresql://db/spectrum'", "-257,")):
        inst.write(command)
        error = inst.query("SYST:ERR?")
        if not error.startswith(code):
            fail("%s: %s" % (command, error))
    inst.write("SYST:EXIT")
    inst.close()
    if proc.wait(timeout=30) != 0:
        fail("SYST:EXIT: exit code %d" % proc.returncode)

    db = sqlite3.connect("band.orvrec")
    rows = db.execute("SELECT start_ns, first_hz, step_hz, points, levels FROM sweep ORDER BY seq")
    times = []
    for start, first_hz, step_hz, points, blob in rows:
        levels = struct.unpack("<%df" % points, blob)
        k = max(range(points), key=lambda i: levels[i])
        if abs(first_hz + k * step_hz - pyvisa_session.CARRIER_HZ) > 0.05e6:
            fail("a recorded sweep misses the carrier")
        times.append(start)
    if len(times) < 3 or times != sorted(set(times)):
        fail("%d sweeps, times in order: %s" % (len(times), times == sorted(set(times))))
    print("recorded %d sweeps over SCPI; OK" % len(times))


if __name__ == "__main__":
    main()
