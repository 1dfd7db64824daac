#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The headless tool's SCPI server as lab discovery tools see it.

The check runs its own Avahi daemon on a private D-Bus system bus (a socket
in a temporary folder), in a mount namespace of its own whose /run is a
private tmpfs (the daemon keeps its pid file and socket there), publishing on
the loopback interface only; the daemon drops root to its own avahi user.
The tool is started first, with the bus there but no daemon: it serves as
usual; the daemon then starts and avahi-browse must find the server as
_scpi-raw._tcp on the port it listens on; the daemon stops and the tool
still serves. With no bus at all the tool serves as well.

    /usr/bin/python3 src/remote/server/tests/dns_sd_check.py build/bin/orv7300-sweep

Exit 77 (skipped) when a private /run cannot be had (not root, or no
namespaces in this container).
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77

BUS_CONF = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
"""

AVAHI_CONF = """[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
"""


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.1)
    fail(what)


def launch(tool, env):
    proc = subprocess.Popen([tool, "--sim", "--no-pacing", "--scpi", "127.0.0.1:0"],
                            stderr=subprocess.PIPE, text=True, env=env)
    for line in proc.stderr:
        match = re.search(r"serving SCPI on [0-9.]+:(\d+)", line)
        if match:
            return proc, int(match.group(1))
    fail("the tool ended before serving: exit code %s" % proc.wait())


def identity(port):
    with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
        s.sendall(b"*IDN?\n")
        answer = s.makefile().readline().strip()
    if not answer.startswith("ORV7300,"):
        fail("*IDN? answered " + answer)
    return answer


def end(proc):
    proc.send_signal(signal.SIGTERM)
    if proc.wait(timeout=30) != 0:
        fail("the tool ended with %d" % proc.returncode)


def start_avahi(folder, env):
    """The daemon in a mount namespace with a private /run, or None."""
    conf = os.path.join(folder, "avahi-daemon.conf")
    with open(conf, "w") as f:
        f.write(AVAHI_CONF)
    log = open(os.path.join(folder, "avahi.log"), "w+")
    daemon = subprocess.Popen(
        ["unshare", "--mount", "--propagation", "private", "sh", "-c",
         "mount -t tmpfs tmpfs /run && exec avahi-daemon -f %s --no-chroot --no-rlimits "
         "--no-proc-title" % conf], stdout=log, stderr=subprocess.STDOUT, env=env)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        log.seek(0)
        text = log.read()
        if "Server startup complete" in text:
            return daemon
        if daemon.poll() is not None:
            print("avahi-daemon could not start here:\n" + text)
            return None
        time.sleep(0.1)
    daemon.kill()
    fail("avahi-daemon did not start up")


def browse(env, port):
    """avahi-browse's resolved entries for the SCPI service type."""
    def found():
        out = subprocess.run(["avahi-browse", "--resolve", "--parsable", "--terminate",
                              "_scpi-raw._tcp"], capture_output=True, text=True, env=env,
                             timeout=30).stdout
        hits = [l for l in out.splitlines() if l.startswith("=") and l.split(";")[8] == str(port)]
        found.lines = hits
        return bool(hits)
    found.lines = []
    wait_for(found, 15, "avahi-browse did not find the server on port %d" % port)
    return found.lines


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    if os.geteuid() != 0 or not shutil.which("avahi-daemon") or not shutil.which("dbus-daemon"):
        print("SKIP: needs root (for a private /run), avahi-daemon and dbus-daemon")
        sys.exit(SKIP)
    folder = tempfile.mkdtemp(prefix="orv-dns-sd-")
    os.chmod(folder, 0o777)  # the bus runs as nobody
    bus_path = os.path.join(folder, "system_bus_socket")
    bus_conf = os.path.join(folder, "bus.conf")
    with open(bus_conf, "w") as f:
        f.write(BUS_CONF % bus_path)
    env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + bus_path)
    bus = subprocess.Popen(["runuser", "-u", "nobody", "--", "dbus-daemon", "--nofork",
                            "--config-file=" + bus_conf])
    daemon = None
    tool_proc = None
    try:
        wait_for(lambda: os.path.exists(bus_path), 10, "the private bus did not start")

        # No daemon yet: the tool serves as usual.
        tool_proc, port = launch(tool, env)
        print("no daemon: *IDN? ->", identity(port))

        daemon = start_avahi(folder, env)
        if daemon is None:
            print("SKIP: no private /run for avahi-daemon here")
            sys.exit(SKIP)
        for line in browse(env, port):
            print("avahi-browse:", line)

        daemon.send_signal(signal.SIGTERM)
        daemon.wait(timeout=30)
        daemon = None
        print("daemon gone: *IDN? ->", identity(port))
        end(tool_proc)
        tool_proc = None

        # No bus at all.
        lonely = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + folder + "/none")
        tool_proc, port = launch(tool, lonely)
        print("no bus: *IDN? ->", identity(port))
        end(tool_proc)
        tool_proc = None
    finally:
        for proc in (tool_proc, daemon):
            if proc is not None and proc.poll() is None:
                proc.kill()
                proc.wait()
        bus.terminate()
        bus.wait()
        shutil.rmtree(folder, ignore_errors=True)
    print("OK")


if __name__ == "__main__":
    main()
