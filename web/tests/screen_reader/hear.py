#!/usr/bin/python3
"""What the Orca screen reader says on a page: hear.py URL [KEY...]

Starts, in a folder of its own, a virtual X display, a D-Bus session, the
accessibility bus, speech-dispatcher (with an output module that writes each
utterance to a file instead of sounding it), Orca and Chromium at URL; then
presses each KEY (an xdotool key name: b, space, Tab, shift+Tab ...). After
the page opens and after each key it waits until Orca has said something and
then been silent for a while, and prints what it said: "# open" or
"# key: KEY", then one utterance a line. Everything it started is ended, by
process id, when it exits.

Environment: HEAR_QUIET, the seconds of silence that end a wait (1.0);
HEAR_DEADLINE, the seconds a wait may take at most (20); HEAR_KEEP=1 keeps
the run's folder, with each program's log.
"""

import html
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

QUIET_S = float(os.environ.get("HEAR_QUIET", "1.0"))
DEADLINE_S = float(os.environ.get("HEAR_DEADLINE", "20"))
OTHER_ORCA_DEADLINE_S = 180

# Orca (run by the Python it is installed for), with the files it writes line-buffered, so that its debug log, which
# records each utterance it sends, can be read while it runs.
ORCA_LINE_BUFFERED = """
import builtins, runpy, sys
plain_open = builtins.open
def line_buffered_open(file, mode="r", *rest, **options):
    if "w" in mode and "b" not in mode and not rest and "buffering" not in options:
        options["buffering"] = 1
    return plain_open(file, mode, *rest, **options)
builtins.open = line_buffered_open
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""
# An utterance in the debug log; the lines of one entry after its first are
# indented by 18 blanks.
UTTERANCE = re.compile(r"SPEECH DISPATCHER: Speaking '<speak>(.*?)</speak>' ", re.S)


class Failure(Exception):
    pass


def wait_until(what, condition, deadline_s=DEADLINE_S):
    end = time.monotonic() + deadline_s
    while not condition():
        if time.monotonic() > end:
            raise Failure(f"{what} did not come within {deadline_s} s")
        time.sleep(0.05)


class Session:
    """The programs of one run, and the folder they keep their state in."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="tessalum-hear-")
        self.processes = []
        self.env = self._environment()
        self.orca_log = os.path.join(self.folder, "orca-debug.log")

    def _environment(self):
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = {key: value for key, value in os.environ.items()
               if key not in ("SESSION_MANAGER", "DBUS_SYSTEM_BUS_ADDRESS", "WAYLAND_DISPLAY")}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.folder, "bus"),
                   SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.folder, "speech.sock"),
                   GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0", ACCESSIBILITY_ENABLED="1")
        return env

    def start(self, name, command, **options):
        log = open(os.path.join(self.folder, name + ".log"), "w")
        process = subprocess.Popen(command, env=self.env, stdout=options.pop("stdout", log), stderr=log,
                                   stdin=subprocess.DEVNULL, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def start_display(self):
        # Xvfb picks a free display and writes its number to the pipe.
        read_end, write_end = os.pipe()
        self.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                            "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            number = answer.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def start_buses(self):
        self.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--address=" + self.env["DBUS_SESSION_BUS_ADDRESS"]])
        wait_until("the session bus", lambda: os.path.exists(os.path.join(self.folder, "bus")))
        self.start("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
        wait_until("the accessibility bus", lambda: "string" in self.run(*ask, "org.a11y.Bus.GetAddress"))
        self.run(*ask, "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                 "variant:boolean:true")

    def start_speech(self):
        config = os.path.join(self.folder, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(f'LogLevel 3\nLogDir "{self.folder}"\nDefaultModule textlog\n'
                       'AddModule "textlog" "sd_generic" "textlog.conf"\nDefaultLanguage "en"\n'
                       'AudioOutputMethod "libao"\n')
        # A module that takes the text and makes no sound: Orca's log says what it spoke.
        with open(os.path.join(config, "modules", "textlog.conf"), "w") as conf:
            conf.write('GenericExecuteSynth "true"\nGenericLanguage "en" "en" "utf-8"\n'
                       'AddVoice "en" "MALE1" "en"\n')
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        socket = self.env["SPEECHD_ADDRESS"].split(":", 1)[1]
        self.start("speechd", ["speech-dispatcher", "-s", "-t", "0", "-C", config, "-S", socket,
                               "-P", os.path.join(self.folder, "speechd.pid"), "-L", self.folder])
        wait_until("speech-dispatcher", lambda: os.path.exists(socket))

    def start_orca(self):
        # Orca will not start beside another of the same user: wait for that one to end.
        others = ["pgrep", "-u", str(os.getuid()), "-x", "orca"]
        wait_until("the end of the other Orca", lambda: not self.run(*others).split(), OTHER_ORCA_DEADLINE_S)
        orca = self.start("orca", ["/usr/bin/python3", "-c", ORCA_LINE_BUFFERED, "--debug-file", self.orca_log,
                                   "-u", os.path.join(self.folder, "orca")])
        # Orca says that it is on once it runs.
        wait_until("Orca", lambda: self.utterances() or orca.poll() is not None)
        if orca.poll() is not None:
            raise Failure("Orca ended at start (another Orca of this user may have started meanwhile)")

    def open_page(self, url):
        command = ["chromium", "--user-data-dir=" + os.path.join(self.folder, "chromium"), "--no-first-run",
                   "--no-default-browser-check", "--disable-gpu", "--disable-dev-shm-usage",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--force-renderer-accessibility", "--password-store=basic", "--window-position=0,0",
                   "--window-size=1280,1024", "--new-window", url]
        if os.getuid() == 0:
            command.insert(1, "--no-sandbox")
        self.start("chromium", command)
        find = ["xdotool", "search", "--onlyvisible", "--class", "chromium"]
        wait_until("Chromium's window", lambda: self.run(*find).split())
        window = self.run(*find).split()[-1]
        self.run("xdotool", "windowactivate", "--sync", window)

    def utterances(self):
        try:
            with open(self.orca_log, encoding="utf-8", errors="replace") as log:
                text = log.read().replace("\n" + " " * 18, "\n")
        except FileNotFoundError:
            return []
        spoken = (html.unescape(re.sub(r'<mark name="[^"]*"/>', "", found)) for found in UTTERANCE.findall(text))
        return [line for line in (" ".join(utterance.split()) for utterance in spoken) if line]

    def listen(self, before):
        """The utterances after the first `before`, once something was said
        and then nothing for QUIET_S seconds."""
        end = time.monotonic() + DEADLINE_S
        heard, last_change = len(before), time.monotonic()
        while True:
            now_heard = len(self.utterances())
            now = time.monotonic()
            if now_heard != heard:
                heard, last_change = now_heard, now
            if heard > len(before) and now - last_change >= QUIET_S:
                return self.utterances()[len(before):]
            if now > end:
                return self.utterances()[len(before):]
            time.sleep(0.05)

    def bus_clients(self, address):
        """Process ids of the clients of one of this run's buses: the services
        the buses started by themselves are not this script's children."""
        pids = []
        names = self.run("dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                         "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames")
        for line in names.splitlines():
            name = line.strip().removeprefix('string "').removesuffix('"')
            if not name.startswith(":"):
                continue
            answer = self.run("dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                              "string:" + name)
            pids += [int(word) for word in answer.split() if word.isdigit()]
        return pids

    def stop(self):
        buses = [self.env["DBUS_SESSION_BUS_ADDRESS"]]
        a11y = self.run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress")
        if '"' in a11y:
            buses.insert(0, a11y.split('"')[1])
        own = {process.pid for process in self.processes}
        activated = {pid for bus in buses for pid in self.bus_clients(bus)} - own - {os.getpid()}
        for process in reversed(self.processes):
            # Each was started in a session of its own: its group holds its children.
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                continue
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        for pid in activated:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if os.environ.get("HEAR_KEEP"):
            print("hear.py: the run's folder is kept: " + self.folder, file=sys.stderr)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)


def main(url, keys):
    session = Session()
    try:
        session.start_display()
        session.start_buses()
        session.start_speech()
        session.start_orca()
        before = session.listen([])
        session.open_page(url)
        print("# open", flush=True)
        for line in session.listen(before):
            print(line, flush=True)
        for key in keys:
            before = session.utterances()
            session.run("xdotool", "key", "--clearmodifiers", key)
            print("# key: " + key, flush=True)
            for line in session.listen(before):
                print(line, flush=True)
    except Failure as failure:
        print("hear.py: " + str(failure), file=sys.stderr)
        return 1
    finally:
        session.stop()
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print("usage: hear.py URL [KEY...]", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
