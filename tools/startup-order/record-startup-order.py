#!/usr/bin/env python3
"""Records which of Corvana's functions run as it starts, and writes them as the list of code sections
that optimised builds lay out together.

Start-up runs code spread over the whole program, and every page fault on the program's code maps the
64 KiB around it; with the functions start-up runs placed side by side, start-up touches few pages of
code. cmake/CorvanaToolchain.cmake turns the list into a linker script that places these sections
first, in the list's order, ahead of the rest of the program's code. A name the program no longer has
matches nothing, so a stale list costs speed and never correctness; regenerate it when start-up
changes (a new service, a new first screen):

    cmake --preset bench && cmake --build --preset bench -- -j8
    tools/startup-order/record-startup-order.py            # build/bench, writes startup-sections.txt
    cmake --build --preset bench -- -j8                    # relinks with the new list

How: the program runs twice under Valgrind's callgrind, under a virtual X server and on a private
session bus of this script's own, as the start-up benchmark starts it: in a fresh home (a new user's
first start, with the welcome card) and in a home whose settings say the welcome was seen (every later
start, with the sign-in screen). When it reports
its first frame on CORVANA_FIRST_FRAME_FD, callgrind writes out what ran so far; then the program is
asked to quit (SIGTERM, as the benchmark does) and callgrind writes out what ran from the first frame
to its end: the work start-up leaves for after the first frame, and the way out. Each function that ran
is found by name in the symbol tables of the objects the program is linked from (compiled with
-ffunction-sections, every function has a section of its own) and its section named; a function split
into a hot and a cold part whose cold part ran has two. The list holds the sections of what ran before
the first frame of both starts, then of what ran before it in the fresh home only, then in the seen
home only, so that each start's code to its first frame lies in one stretch (the other's only is a gap
it does not touch); then those of what ran only after it. Within each part the sections follow the
order of the objects and of their sections, so the code of one source stays together.
Needs valgrind, Xvfb, dbus-daemon, objdump and ninja.
"""
import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "startup-sections.txt")
# What a section name in the list may hold; the build ignores any other line.
SECTION_NAME = re.compile(r"^\.text\.[A-Za-z0-9_.]+$")
HEADER = ("# Code sections of the functions Corvana runs as it starts (to the first frame of its main window,\n"
          "# then to its end when asked to quit), in the order they are laid out.\n"
          "# Written by record-startup-order.py, which says how to regenerate it; do not edit.\n")


def fail(message):
    print(f"record-startup-order: {message}", file=sys.stderr)
    sys.exit(1)


def read_line(fd, timeout):
    """One line from fd, or None when nothing came within timeout seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return None
        chunk = os.read(fd, 256)
        if not chunk:
            return None
        data += chunk
    return data.decode(errors="replace").strip()


def start_server(argv, children):
    """Starts a server that writes one line (its display or address) on the descriptor "@FD@" names."""
    read_end, write_end = os.pipe()
    argv = [arg.replace("@FD@", str(write_end)) for arg in argv]
    child = subprocess.Popen(argv, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    children.append(child)
    os.close(write_end)
    line = read_line(read_end, 30)
    os.close(read_end)
    if not line:
        fail(f"{argv[0]} did not start")
    return line


def record(program, work, timeout, welcome_seen):
    """Runs the program under callgrind to its first frame, then asks it to quit; in a home whose
    settings say the welcome was seen when welcome_seen is true. Returns the paths of callgrind's dumps
    of the two parts (the second None when the program did not end)."""
    children = []
    program_run = None
    try:
        display = ":" + start_server(
            ["Xvfb", "-displayfd", "@FD@", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], children)
        bus = start_server(["dbus-daemon", "--session", "--nofork", "--print-address=@FD@"], children)
        home = os.path.join(work, "home")
        os.makedirs(home)
        if welcome_seen:
            # As the start-up benchmark seeds its later start: the welcome card is behind the user.
            settings = os.path.join(home, ".config", "corvana")
            os.makedirs(settings)
            with open(os.path.join(settings, "com.corvananet.Zelk.json"), "w") as out:
                out.write('{"ftueShown_upgradeWelcome": true}')
        environment = {
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_STATE_HOME": os.path.join(home, ".local/state"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "DISPLAY": display,
            "DBUS_SESSION_BUS_ADDRESS": bus,
            "NO_AT_BRIDGE": "1",
        }
        for passed in ("PATH", "LANG"):
            if passed in os.environ:
                environment[passed] = os.environ[passed]
        output = os.path.join(work, "callgrind.out")
        read_end, write_end = os.pipe()
        environment["CORVANA_FIRST_FRAME_FD"] = str(write_end)
        argv = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + output, "--dump-instr=no",
                "--compress-strings=no", "--compress-pos=no", "--separate-recs=1", "--demangle=no",
                program]
        child = subprocess.Popen(argv, env=environment, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        children.append(child)
        program_run = child
        os.close(write_end)
        line = read_line(read_end, timeout)
        os.close(read_end)
        if not line or not line.startswith("first-frame "):
            fail(f"{program} reported no first frame within {timeout} s under callgrind")
        # callgrind_control returns once the dump of what ran so far is written, to "<output>.1".
        control = subprocess.run(["callgrind_control", "--dump=first-frame", str(child.pid)],
                                 capture_output=True, text=True, timeout=120)
        if control.returncode != 0:
            fail(f"callgrind_control could not dump: {control.stderr.strip()}")
        first_frame = output + ".1"
        if not os.path.exists(first_frame):
            fail("callgrind wrote no dump at the first frame")
        # Then, as the start-up benchmark does, the program is asked to quit: what runs from the first
        # frame to its end (the work start-up leaves for after the first frame, the way out) is in the
        # dump callgrind writes as the program ends.
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            print(f"record-startup-order: {program} did not end on SIGTERM; only the start-up to the "
                  "first frame is recorded", file=sys.stderr)
            return first_frame, None
        return first_frame, output if os.path.exists(output) else None
    finally:
        for child in reversed(children):
            if child.poll() is None:
                if child is program_run:
                    os.killpg(child.pid, signal.SIGKILL)  # with whatever it started
                else:
                    child.terminate()
            child.wait()


def functions_that_ran(dump, program):
    """The names (as in the symbol table) of the program's own functions in callgrind's dump."""
    program = os.path.realpath(program)
    names = set()
    current_object = None
    with open(dump, errors="replace") as lines:
        for line in lines:
            if line.startswith("ob="):
                current_object = os.path.realpath(line[3:].strip())
            elif line.startswith("fn=") and current_object == program:
                name = line[3:].strip()
                names.add(re.sub(r"'\d+$", "", name))
    return names


def link_inputs(build_dir, program):
    """The objects and archives of the build tree the program is linked from, in link order."""
    target = os.path.relpath(program, build_dir)
    out = subprocess.run(["ninja", "-C", build_dir, "-t", "commands", target], capture_output=True,
                         text=True, check=True).stdout.strip().splitlines()
    if not out:
        fail(f"ninja knows no command for {target}")
    inputs = []
    for word in out[-1].split():
        if word.endswith((".o", ".a")):
            path = os.path.join(build_dir, word)
            if os.path.exists(path) and path not in inputs:
                inputs.append(path)
    return inputs


def sections_of(inputs, names):
    """The code sections holding the named functions, in the order of the inputs and their sections:
    a dictionary from each section to the set of those names it holds (a constructor's variants, for
    one, share a section)."""
    symbol = re.compile(r"^[0-9a-f]+ [ lgu!][ w][ C][ W][ Ii][ dD]F (\.text\.\S+)\t[0-9a-f]+ (?:\.hidden )?(\S+)$")
    sections = {}
    for path in inputs:
        table = subprocess.run(["objdump", "-t", "-w", path], capture_output=True, text=True).stdout
        for line in table.splitlines():
            found = symbol.match(line)
            if not found:
                continue
            section, name = found.groups()
            if name in names and SECTION_NAME.match(section):
                sections.setdefault(section, set()).add(name)
    return sections


def layout(found, before_fresh, before_seen, after):
    """The order of the list: the sections of what both starts ran before their first frame, then of
    what only the start in a fresh home ran before it, then only the start with the welcome seen, then
    of what ran after it. found maps each section, in the order of the objects, to the names of the
    functions it holds; a section goes where the first of them is due."""
    groups = (before_fresh & before_seen, before_fresh - before_seen, before_seen - before_fresh,
              after - before_fresh - before_seen)
    sections = []
    placed = set()
    for names in groups:
        for section, held in found.items():
            if held & names and section not in placed:
                placed.add(section)
                sections.append(section)
    return sections


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "bench"),
                        help="optimised build tree (default: build/bench)")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="the list to write")
    parser.add_argument("--timeout", type=int, default=300, help="seconds to wait for the first frame")
    arguments = parser.parse_args()

    for tool in ("valgrind", "callgrind_control", "Xvfb", "dbus-daemon", "objdump", "ninja"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed")
    build_dir = os.path.abspath(arguments.build_dir)
    program = os.path.join(build_dir, "app", "shell", "corvana")
    if not os.access(program, os.X_OK):
        fail(f"no program at {program}: build the bench preset first")

    before, after = {}, {}
    for welcome_seen in (False, True):
        with tempfile.TemporaryDirectory(prefix="corvana-startup-order-") as work:
            first_frame, rest = record(program, work, arguments.timeout, welcome_seen)
            before[welcome_seen] = functions_that_ran(first_frame, program)
            after[welcome_seen] = functions_that_ran(rest, program) if rest else set()
        if not before[welcome_seen]:
            fail("callgrind saw none of the program's functions run")
    before_names = before[False] | before[True]
    after_names = (after[False] | after[True]) - before_names
    found = sections_of(link_inputs(build_dir, program), before_names | after_names)
    if not found:
        fail("none of the functions that ran has a section of its own (is -ffunction-sections on?)")
    sections = layout(found, before[False], before[True], after[False] | after[True])
    with open(arguments.output, "w") as out:
        out.write(HEADER)
        out.write("".join(section + "\n" for section in sections))
    print(f"{len(before_names)} functions ran before the first frame and {len(after_names)} more after it; "
          f"{len(sections)} sections written to "
          f"{os.path.relpath(arguments.output, ROOT)}")


if __name__ == "__main__":
    main()
