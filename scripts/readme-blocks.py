#!/usr/bin/python3
"""The command blocks (```sh) of README.md and docs/*.md, as a newcomer reads and runs them in the
Debian root of scripts/fresh-check.sh: each line a command (a line ending in a backslash goes on on
the next; blank lines and comment lines are none), run as the user in the user's copy of the
repository, with a login's environment and no terminal. A block is named FILE#SECTION: its file
and the heading above it. The files are read from the copy in the root: what the newcomer reads.

readme-blocks.py OPTIONS check BLOCK...     fails, naming them, on blocks that are none of these
readme-blocks.py OPTIONS commands BLOCK     prints the block's commands, one a line
readme-blocks.py OPTIONS run-block BLOCK LOG [--skip PATTERN] [--setting VAR=value]...
    runs the block's commands one by one, their output added to LOG, each with the settings,
    leaving out those that match the shell pattern; the first that fails ends it, named
readme-blocks.py OPTIONS run-command LOG COMMAND
    runs one command line so; its exit status is the command's
OPTIONS: --root DIR --user NAME --home DIR --checkout DIR --release TEXT (what a failure names)"""

import argparse
import fnmatch
import glob
import re
import subprocess
import sys
import time
from pathlib import Path
from typing import NamedTuple


class Command(NamedTuple):
    file: str
    line: int  # where it begins
    section: str
    text: str

    @property
    def block(self):
        return f"{self.file}#{self.section}"


def commands(checkout):
    """Every command of every block, file by file."""
    found = []
    for name in ["README.md"] + sorted(glob.glob("docs/*.md", root_dir=checkout)):
        section, inside, command, first = "", False, "", 0
        text = Path(checkout, name).read_text(encoding="utf-8")
        for number, line in enumerate(text.split("\n"), start=1):
            if not inside:
                if re.match(r"#+ ", line):
                    section = re.sub(r"^#+ +", "", line)
                inside = re.fullmatch(r"```sh[ \t]*", line) is not None
                continue
            if line.startswith("```"):
                inside = False
                continue
            if not command:
                first = number
            if line.endswith("\\"):
                command += line[:-1]
                continue
            command += line
            if not re.match(r"[ \t]*(#|$)", command):
                found.append(Command(name, first, section, command))
            command = ""
    return found


def run_as_user(options, log, command, settings=()):
    """Runs a command line as the user, its output added to the open file LOG; its exit status."""
    environment = [f"HOME={options.home}", f"USER={options.user}", f"LOGNAME={options.user}",
                   "SHELL=/bin/bash", "PATH=/usr/local/bin:/usr/bin:/bin", *settings]
    log.flush()
    status = subprocess.run(
        ["chroot", f"--userspec={options.user}:{options.user}", options.root,
         "/usr/bin/env", "-i", *environment,
         "bash", "-c", f"cd {options.checkout} || exit 1; {command}"],
        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
        start_new_session=True).returncode
    return status if status >= 0 else 128 - status  # killed by a signal: as the shell says it


def fail(options, message, log_path):
    print(f"fresh-check: {options.release}: {message}; the end of {log_path}:", flush=True)
    lines = Path(log_path).read_bytes().splitlines(keepends=True)
    sys.stdout.buffer.write(b"".join(lines[-40:]))
    sys.exit(1)


def check(options, all_commands):
    unknown = []
    for command in all_commands:
        if command.block not in options.blocks and command.block not in unknown:
            unknown.append(command.block)
    for block in unknown:
        print(f"fresh-check: a command block neither run here nor said not to be: {block}")
    return 1 if unknown else 0


def print_commands(options, all_commands):
    for command in all_commands:
        if command.block == options.block:
            print(command.text)
    return 0


def run_block(options, all_commands):
    block = [command for command in all_commands if command.block == options.block]
    if not block:
        sys.exit(f"fresh-check: no block {options.block}")
    with open(options.log, "a", encoding="utf-8") as log:
        print(f"== {options.block}", file=log)
        for command in block:
            if options.skip and fnmatch.fnmatchcase(command.text, options.skip):
                continue
            start = time.monotonic()
            print(f"$ {command.text}", file=log)
            if run_as_user(options, log, command.text, options.setting) != 0:
                fail(options, f'{command.file}, section "{command.section}", line {command.line}:'
                     f' `{command.text}` failed', options.log)
            print(f"   {command.file}:{command.line} `{command.text}`:"
                  f" {time.monotonic() - start:.0f} s", flush=True)
    return 0


def run_command(options, _):
    with open(options.log, "a", encoding="utf-8") as log:
        return run_as_user(options, log, options.command)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("root", "user", "home", "checkout", "release"):
        parser.add_argument(f"--{option}", required=True)
    actions = parser.add_subparsers(dest="action", required=True)
    actions.add_parser("check").add_argument("blocks", nargs="+")
    actions.add_parser("commands").add_argument("block")
    block = actions.add_parser("run-block")
    block.add_argument("block")
    block.add_argument("log")
    block.add_argument("--skip")
    block.add_argument("--setting", action="append", default=[])
    command = actions.add_parser("run-command")
    command.add_argument("log")
    command.add_argument("command")
    options = parser.parse_args()
    action = {"check": check, "commands": print_commands, "run-block": run_block,
              "run-command": run_command}[options.action]
    sys.exit(action(options, commands(options.root + options.checkout)))


if __name__ == "__main__":
    main()
