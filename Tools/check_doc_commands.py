#!/usr/bin/env python3
"""Runs every command of the documentation, so that it cannot drift from what the tree does.

Reads the fenced blocks of README.md and docs/*.md whose info string is "sh"; each line of such a
block is one command (a line ending in a backslash goes on on the next; blank lines and "#" lines
are skipped). From the project's root, after the build:

  - a command that runs the player (`./vezer.sh run`, `build/VezerPlayer`) runs headless (no
    DISPLAY, VEZER_HEADLESS=1), with its frame limit cut to a few frames; those of the README run
    through ./vezer.sh as written, those of docs/ after the first run the built player directly,
    as ./vezer.sh does once the build is done;
  - a command that starts a test or benchmark program (build/...Tests, build/...Benchmarks) only
    lists what its filter selects, which must be at least one test or benchmark: ctest runs the
    tests, and benchmarks take minutes;
  - `./vezer.sh test` is .ci/run's own step and is not run again;
  - every other command runs as written.

A block whose info string is "sh manual" is for a person (a window, a run of minutes, a command
that rewrites files of the tree): its commands are not run, but the test and benchmark programs
they start are listed as above. Every run has a user data folder of its own (XDG_DATA_HOME in a
temporary folder) unless the command sets one. Fails (status 1) when a command exits non-zero,
takes longer than its time limit or lists nothing; prints one line per command and a closing
"commands: N passed, N failed, N skipped".

  python3 Tools/check_doc_commands.py [--list] [--build build]
"""
import argparse
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_LIMIT = 5
SECONDS_PER_COMMAND = 180
PLAYER_RE = re.compile(r"(\./vezer\.sh run|build/VezerPlayer)")
FRAMES_RE = re.compile(r"(-frames\s+)(\d+)")
ASSIGNMENT_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*=")


def documentation_files():
    return [os.path.join(ROOT, "README.md")] + sorted(glob.glob(os.path.join(ROOT, "docs", "*.md")))


def fenced_commands(path):
    """(line number, command, manual) of each command in the file's sh blocks."""
    commands = []
    info = None
    pending, pending_line = "", 0
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            stripped = line.strip()
            if stripped.startswith("```"):
                info = stripped[3:].split() if info is None else None
                continue
            if info is None or not info or info[0] != "sh":
                continue
            if not pending and (not stripped or stripped.startswith("#")):
                continue
            if not pending:
                pending_line = number
            if stripped.endswith("\\"):
                pending += stripped[:-1] + " "
                continue
            commands.append((pending_line, pending + stripped, "manual" in info[1:]))
            pending = ""
    return commands


def words_of(command):
    """The command's words without its leading variable assignments and wrappers (taskset)."""
    words = shlex.split(command)
    while words and ASSIGNMENT_RE.match(words[0]):
        words.pop(0)
    if words and words[0] == "taskset":
        words = words[1:]
        while words and words[0].startswith("-"):
            words = words[2:] if words[0] in ("-c", "--cpu-list") else words[1:]
        if words and not words[0].startswith("build"):
            words = words[1:]  # the mask of "taskset <mask> <program>"
    return words


def program_listing(words):
    """The list command of a test or benchmark program, or None when the words start none."""
    if not words:
        return None
    program = words[0]
    name = os.path.basename(program)
    filters = [w for w in words[1:] if w.startswith("--gtest_filter=") or w.startswith("--benchmark_filter=")]
    if name.endswith("Tests"):
        return [program] + [w for w in filters if w.startswith("--gtest_filter=")] + ["--gtest_list_tests"]
    if name.endswith("Benchmarks"):
        return [program] + [w for w in filters if w.startswith("--benchmark_filter=")] + ["--benchmark_list_tests=true"]
    return None


def listed_count(listing, output):
    if listing[-1] == "--gtest_list_tests":
        return sum(1 for line in output.splitlines() if line.startswith("  ") and line.strip())
    return sum(1 for line in output.splitlines() if line.strip() and not line.startswith("Failed to match"))


def with_frame_limit(command):
    """The command with its player's frame limit cut to FRAME_LIMIT (or given, when it has none)."""
    if FRAMES_RE.search(command):
        return FRAMES_RE.sub(lambda m: m.group(1) + str(min(int(m.group(2)), FRAME_LIMIT) or FRAME_LIMIT), command)
    return PLAYER_RE.sub(lambda m: m.group(1) + " -frames " + str(FRAME_LIMIT), command, count=1)


class Check:
    def __init__(self, build):
        self.build = build
        self.vezer_run_done = False
        self.scratch = tempfile.mkdtemp(prefix="vezer-doc-commands-")

    def environment(self, headless):
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = os.path.join(self.scratch, "xdg")
        if headless:
            env.pop("DISPLAY", None)
            env["VEZER_HEADLESS"] = "1"
        return env

    def plan(self, command, manual, as_written):
        """(kind, what runs): kind is run, player, list, skip. as_written: a player command runs
        through ./vezer.sh even after the first."""
        words = words_of(command)
        listing = program_listing(words)
        if listing is not None:
            return "list", listing
        if manual:
            return "skip", "manual"
        if words == ["./vezer.sh", "test"]:
            return "skip", ".ci/run's own step"
        if PLAYER_RE.search(command):
            limited = with_frame_limit(command)
            if self.vezer_run_done and not as_written:
                limited = limited.replace("./vezer.sh run", self.build + "/VezerPlayer")
            elif "./vezer.sh run" in limited:
                self.vezer_run_done = True
            return "player", limited
        return "run", command

    def execute(self, kind, what):
        """(passed, note, output)."""
        if kind == "list":
            program = os.path.join(ROOT, what[0])
            if not os.access(program, os.X_OK):
                return False, "no program " + what[0], ""
            result = subprocess.run([program] + what[1:], cwd=ROOT, env=self.environment(True), capture_output=True,
                                    text=True, timeout=SECONDS_PER_COMMAND)
            count = listed_count(what, result.stdout)
            return count > 0, "%d listed" % count, result.stdout + result.stderr
        result = subprocess.run(["bash", "-c", what], cwd=ROOT, env=self.environment(True), capture_output=True, text=True,
                                timeout=SECONDS_PER_COMMAND, stdin=subprocess.DEVNULL)
        return result.returncode == 0, "exit %d" % result.returncode, result.stdout + result.stderr


def main():
    parser = argparse.ArgumentParser(description="Runs every command of README.md and docs/*.md.")
    parser.add_argument("--list", action="store_true", help="show what each command would run, run nothing")
    parser.add_argument("--build", default="build", help="the build folder, relative to the project's root")
    arguments = parser.parse_args()

    check = Check(arguments.build)
    passed = failed = skipped = 0
    for path in documentation_files():
        name = os.path.relpath(path, ROOT)
        for line, command, manual in fenced_commands(path):
            kind, what = check.plan(command, manual, name == "README.md")
            shown = " ".join(what) if isinstance(what, list) else what
            where = "%s:%d" % (name, line)
            if arguments.list or kind == "skip":
                print("%-6s %s  %s" % (kind, where, shown if kind != "skip" else command + "  (" + what + ")"))
                skipped += kind == "skip"
                continue
            start = time.monotonic()
            try:
                ok, note, output = check.execute(kind, what)
            except subprocess.TimeoutExpired:
                ok, note, output = False, "more than %d s" % SECONDS_PER_COMMAND, ""
            seconds = time.monotonic() - start
            print("%-6s %s  %5.1f s  %s  %s" % ("ok" if ok else "FAILED", where, seconds, note, shown), flush=True)
            if ok:
                passed += 1
            else:
                failed += 1
                print("\n".join("    " + l for l in output.splitlines()[-40:]), flush=True)
    shutil.rmtree(check.scratch, ignore_errors=True)
    if not arguments.list:
        print("commands: %d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
