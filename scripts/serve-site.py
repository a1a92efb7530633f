#!/usr/bin/env python3
"""Serves the built site SITE at http://127.0.0.1:PORT/ until Ctrl+C.

usage: serve-site.py SITE [--port=N]

Without --port, the first free port from 8000 on; with it, port N or, when
N is taken, one line that says so and status 1. The address is printed once
the server listens.
"""
import errno
import functools
import http.server
import sys

FIRST_PORT = 8000
PORTS_TRIED = 100


def usage():
    print("usage: serve-site.py SITE [--port=N]", file=sys.stderr)
    sys.exit(2)


def listen(site, ports, chosen):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
    for port in ports:
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
            if chosen:
                print(f"web.sh: port {port} is taken; give another with --port=N", file=sys.stderr)
                sys.exit(1)
    print(f"web.sh: ports {ports[0]} to {ports[-1]} are all taken; give one with --port=N", file=sys.stderr)
    sys.exit(1)


def main(arguments):
    if not arguments or len(arguments) > 2:
        usage()
    site = arguments[0]
    ports = list(range(FIRST_PORT, FIRST_PORT + PORTS_TRIED))
    chosen = len(arguments) == 2
    if chosen:
        value = arguments[1].removeprefix("--port=")
        if not arguments[1].startswith("--port=") or not value.isdigit() or not 0 < int(value) < 65536:
            usage()
        ports = [int(value)]
    server = listen(site, ports, chosen)
    print(f"Serving the player at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main(sys.argv[1:])
