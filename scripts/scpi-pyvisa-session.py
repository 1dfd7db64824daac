#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the analyser's SCPI server with PyVISA, as a test engineer would.

Either against a server that is already running:

    /usr/bin/python3 scripts/scpi-pyvisa-session.py --resource TCPIP::127.0.0.1::5025::SOCKET

or (the test suite's way) against a headless tool it starts itself on the
simulated module, on a free port, and ends with SYST:EXIT and SIGTERM:

    /usr/bin/python3 scripts/scpi-pyvisa-session.py --launch build/bin/orv7300-sweep

It reads *IDN?, sets a 10 MHz span around 433.92 MHz, runs one sweep
(INIT;*OPC?), reads the trace in ASCII and as a binary block of floats and
checks that both agree and show the carrier at its frequency.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile

import pyvisa

CARRIER_HZ = 433.92e6
CARRIER_DBM = -37.0
SCENE = {"identity": 3, "noise_figure_db": 25,
         "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": CARRIER_DBM}]}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def launch(tool, scene_file):
    """Starts the tool on a free port; returns the process and the port."""
    env = dict(os.environ, ORV7300_SIM_SCENE=scene_file)
    proc = subprocess.Popen([tool, "--sim", "--no-pacing", "--scpi", "127.0.0.1:0"],
                            stderr=subprocess.PIPE, text=True, env=env)
    for line in proc.stderr:
        match = re.search(r"serving SCPI on [0-9.]+:(\d+)", line)
        if match:
            return proc, int(match.group(1))
    fail("the tool ended before serving: exit code %s" % proc.wait())


def session(resource):
    rm = pyvisa.ResourceManager("@py")
    inst = rm.open_resource(resource, read_termination="\n", write_termination="\n",
                            timeout=60000)
    idn = inst.query("*IDN?")
    print("*IDN? ->", idn)
    if not idn.startswith("ORV7300,"):
        fail("unexpected identity " + idn)

    inst.write("INIT:CONT OFF")
    inst.write("FREQ:SPAN 10 MHZ;CENT 433.92 MHZ;:BAND 120 KHZ")
    if inst.query("INIT:IMM;*OPC?") != "1":
        fail("*OPC? did not answer 1")

    ascii = inst.query_ascii_values("TRAC? TRACE1")
    hz = inst.query_ascii_values("TRAC:X?")
    inst.write("FORM REAL,32")
    binary = inst.query_binary_values("TRAC? TRACE1", datatype="f", is_big_endian=True)
    inst.write("FORM ASC")
    print("points: %d ASCII, %d binary" % (len(ascii), len(binary)))
    if len(ascii) != len(binary) or len(ascii) != len(hz) or len(ascii) < 100:
        fail("trace lengths differ")
    if max(abs(a - b) for a, b in zip(ascii, binary)) > 1e-3:
        fail("ASCII and binary traces differ")
    peak = max(range(len(ascii)), key=lambda i: ascii[i])
    print("carrier: %.3f MHz at %.1f dBm" % (hz[peak] / 1e6, ascii[peak]))
    if abs(hz[peak] - CARRIER_HZ) > 0.05e6 or abs(ascii[peak] - CARRIER_DBM) > 1.5:
        fail("the carrier is not where the scene puts it")
    error = inst.query("SYST:ERR?")
    if not error.startswith("0,"):
        fail("error queue not empty: " + error)
    return inst


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resource", help="VISA resource of a running server")
    parser.add_argument("--launch", help="orv7300-sweep to start on the simulated module")
    args = parser.parse_args()
    if not args.resource and not args.launch:
        parser.error("give --resource or --launch")

    if args.resource:
        session(args.resource).close()
        print("OK")
        return

    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as scene:
        json.dump(SCENE, scene)
    try:
        proc, port = launch(args.launch, scene.name)
        inst = session("TCPIP::127.0.0.1::%d::SOCKET" % port)
        inst.write("SYST:EXIT")
        inst.close()
        if proc.wait(timeout=30) != 0:
            fail("SYST:EXIT: exit code %d" % proc.returncode)
        print("SYST:EXIT ended the tool cleanly")

        proc, port = launch(args.launch, scene.name)
        proc.send_signal(signal.SIGTERM)
        if proc.wait(timeout=30) != 0:
            fail("SIGTERM: exit code %d" % proc.returncode)
        print("SIGTERM ended the tool cleanly")
    finally:
        os.unlink(scene.name)
    print("OK")


if __name__ == "__main__":
    main()
