#!/usr/bin/env python3
"""./web.sh's server (scripts/serve-site.py) with its port taken: it takes the
next free one and prints the address that serves the site; with --port=N
taken it says so in one line, with status 1 and no traceback.

usage: serve_site_test.py SERVE_SITE
"""
import errno
import os
import select
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

DEADLINE_S = 20


def fail(message):
    print(f"serve_site_test: {message}", file=sys.stderr)
    sys.exit(1)


def hold_port(port):
    """A socket listening on `port`, or None when something else holds it already."""
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        holder.bind(("127.0.0.1", port))
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            raise
        holder.close()
        return None
    holder.listen()
    return holder


def first_line(server):
    end = time.monotonic() + DEADLINE_S
    line = b""
    while not line.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([server.stdout], [], [], left)[0]:
            fail(f"no address within {DEADLINE_S} s; so far: {line!r}")
        byte = os.read(server.stdout.fileno(), 1)
        if not byte:
            fail(f"the server ended: {server.wait()} {server.stderr.read()!r}")
        line += byte
    return line.decode()


def main(serve_site):
    with tempfile.TemporaryDirectory() as site:
        with open(os.path.join(site, "index.html"), "w") as page:
            page.write("<html>the player's page</html>")
        holder = hold_port(8000)  # taken either way from here on
        server = subprocess.Popen([sys.executable, serve_site, site], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            line = first_line(server)
            prefix = "Serving the player at http://127.0.0.1:"
            if not line.startswith(prefix):
                fail(f"unexpected first line {line!r}")
            address = line[len("Serving the player at "):].split()[0]
            port = int(address.rsplit(":", 1)[1].rstrip("/"))
            if port == 8000:
                fail("it says it serves on the port that is taken")
            with urllib.request.urlopen(address + "index.html", timeout=DEADLINE_S) as answer:
                if answer.read() != b"<html>the player's page</html>":
                    fail("the address does not serve the site")
            taken = subprocess.run([sys.executable, serve_site, site, f"--port={port}"], capture_output=True,
                                   text=True, timeout=DEADLINE_S)
            if taken.returncode != 1 or taken.stderr != f"web.sh: port {port} is taken; give another with --port=N\n":
                fail(f"--port={port}, taken: status {taken.returncode}, {taken.stderr!r}")
        finally:
            server.terminate()
            server.wait()
            if holder:
                holder.close()
    print("a taken port gives the next free one; a taken --port says so")


if __name__ == "__main__":
    main(sys.argv[1])
