#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the analyser's SCPI server with PyVISA, as a test engineer would.

Either against a server that is already running:

    /usr/bin/python3 scripts/scpi-pyvisa-session.py --resource TCPIP::127.0.0.1::5025::SOCKET

or (the test suite's way) against a headless tool it starts itself on the
simulated module, on a free port, and ends with SYST:EXIT and SIGTERM:

    /usr/bin/python3 scripts/scpi-pyvisa-session.py --launch build/bin/orv7300-sweep

It reads *IDN? and the trace of the sweep the tool makes at start, runs a
sweep as a lab script polling the status registers would (*CLS;*ESE 1;
*SRE 32, INIT:IMM;*OPC, *STB? until ESB, *ESR?), sets 433.92 MHz and then a
10 MHz span in the order bench scripts use, runs one sweep (INIT;*OPC?),
reads the trace in ASCII and as a binary block of floats and checks that
both agree and show the carrier at its frequency.

With --usbemu, the tool runs on the emulated USB chip, which is unplugged
and plugged back: the sweep asked for while it is gone must not be reported
complete, traces must be refused, and the next setting must bring the
module back.

    /usr/bin/python3 scripts/scpi-pyvisa-session.py --launch build/bin/orv7300-sweep \
        --usbemu build/bin/orv7300-usbemu
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyvisa

CARRIER_HZ = 433.92e6
CARRIER_DBM = -37.0
SCENE = {"identity": 3, "noise_figure_db": 25,
         "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": CARRIER_DBM}]}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


ESB = 32
MODULE_LOST = 512  # QUEStionable bit


def launch(tool, scene_file, usbemu=None):
    """Starts the tool on a free port; returns the process and the port."""
    env = dict(os.environ, ORV7300_SIM_SCENE=scene_file)
    if usbemu:
        command = [usbemu, "--unplug-after-ms", "2500", "--replug-after-ms", "1500", "--",
                   tool, "--scpi", "127.0.0.1:0"]
    else:
        command = [tool, "--sim", "--no-pacing", "--scpi", "127.0.0.1:0"]
    proc = subprocess.Popen(command, stderr=subprocess.PIPE, text=True, env=env)
    for line in proc.stderr:
        match = re.search(r"serving SCPI on [0-9.]+:(\d+)", line)
        if match:
            return proc, int(match.group(1))
    fail("the tool ended before serving: exit code %s" % proc.wait())


def open_instrument(resource):
    rm = pyvisa.ResourceManager("@py")
    inst = rm.open_resource(resource, read_termination="\n", write_termination="\n",
                            timeout=60000)
    idn = inst.query("*IDN?")
    print("*IDN? ->", idn)
    if not idn.startswith("ORV7300,"):
        fail("unexpected identity " + idn)
    return inst


def poll_status_byte(inst, bit, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        stb = int(inst.query("*STB?"))
        if stb & bit:
            return stb
        time.sleep(0.01)
    fail("*STB? never showed bit %d" % bit)


def status_polling(inst):
    """A sweep as a script that polls the Status Byte runs it."""
    inst.write("*CLS;*ESE 1;*SRE 32")
    inst.write("INIT:IMM;*OPC")
    stb = poll_status_byte(inst, ESB)
    print("*STB? -> %d once the sweep was drawn" % stb)
    esr = int(inst.query("*ESR?"))
    print("*ESR? -> %d" % esr)
    if esr & 1 != 1:
        fail("*ESR? does not show OPC")
    if int(inst.query("*STB?")) & ESB:
        fail("ESB still set after *ESR?")
    levels = inst.query_ascii_values("TRAC?")
    if len(levels) < 100:
        fail("no trace after *OPC")


def session(resource, launched):
    inst = open_instrument(resource)
    if launched:
        # The tool made one sweep at start and holds: its trace is there.
        first = inst.query_ascii_values("TRAC:X?")
        print("trace of the start-up sweep: %d points" % len(first))
        if len(first) < 100:
            fail("no trace from the start-up sweep")
        if inst.query("INIT:CONT?") != "0":
            fail("the tool does not hold after its first sweep")
    print("SYST:VERS? ->", inst.query("SYST:VERS?"))
    status_polling(inst)

    # The bench order: the centre first, then the span.
    inst.write("*CLS;:INIT:CONT OFF")
    inst.write("FREQ:CENT 433.92MHZ")
    inst.write("FREQ:SPAN 10MHZ")
    inst.write("BAND 120 KHZ")
    if abs(float(inst.query("FREQ:CENT?")) - CARRIER_HZ) > 1 or \
            float(inst.query("FREQ:SPAN?")) != 10e6:
        fail("FREQ:CENT then FREQ:SPAN did not give 433.92 MHz with a 10 MHz span")
    adjusted = inst.query("SYST:ERR?")
    print("FREQ:CENT at the 1 GHz span ->", adjusted)
    if not adjusted.startswith("-221,"):
        fail("the narrowed span was not reported")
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


def unplugged(tool, usbemu, scene_file):
    """The module goes and comes back under a script's feet."""
    proc, port = launch(tool, scene_file, usbemu)
    inst = open_instrument("TCPIP::127.0.0.1::%d::SOCKET" % port)
    inst.write("*CLS;:STAT:QUES:ENAB %d;:INIT:CONT ON" % MODULE_LOST)
    deadline = time.monotonic() + 20
    while not int(inst.query("STAT:QUES:COND?")) & MODULE_LOST:
        if time.monotonic() > deadline:
            fail("the unplugged module was never reported")
        time.sleep(0.05)
    print("STAT:QUES:COND? -> module lost")
    answer = inst.query("INIT;*OPC?;*IDN?")
    print("INIT;*OPC?;*IDN? while unplugged ->", answer)
    if not answer.startswith("ORV7300,"):
        fail("a sweep was reported complete without the module")
    if not inst.query("CALC:MARK:MAX?;*IDN?").startswith("ORV7300,"):
        fail("the marker of an old sweep was given as new")
    errors = inst.query("SYST:ERR:ALL?")
    print("SYST:ERR:ALL? ->", errors)
    if "-200," not in errors or "-230," not in errors:
        fail("the lost sweep and the refused marker are not in the queue")
    # Plugged back (after 1.5 s): the next setting brings the module up.
    deadline = time.monotonic() + 20
    while True:
        inst.write("FREQ:CENT 300MHZ;SPAN 10MHZ")
        if "-200," not in inst.query("SYST:ERR:ALL?"):
            break
        if time.monotonic() > deadline:
            fail("the module did not come back")
        time.sleep(0.2)
    inst.write("INIT:CONT OFF")
    if inst.query("INIT;*OPC?") != "1":
        fail("no sweep after the module came back")
    first = inst.query_ascii_values("TRAC:X?")[0]
    print("after the replug: first point at %.1f MHz" % (first / 1e6))
    if abs(first - 295e6) > 1:
        fail("the sweep after the replug is not the one asked for")
    inst.write("SYST:EXIT")
    inst.close()
    if proc.wait(timeout=30) != 0:
        fail("SYST:EXIT after the replug: exit code %d" % proc.returncode)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resource", help="VISA resource of a running server")
    parser.add_argument("--launch", help="orv7300-sweep to start on the simulated module")
    parser.add_argument("--usbemu", help="orv7300-usbemu: run the tool on the emulated chip, "
                        "unplugged and plugged back")
    args = parser.parse_args()
    if not args.resource and not args.launch:
        parser.error("give --resource or --launch")

    if args.resource:
        session(args.resource, False).close()
        print("OK")
        return

    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as scene:
        json.dump(SCENE, scene)
    try:
        if args.usbemu:
            unplugged(args.launch, args.usbemu, scene.name)
            print("OK")
            return
        proc, port = launch(args.launch, scene.name)
        inst = session("TCPIP::127.0.0.1::%d::SOCKET" % port, True)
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
