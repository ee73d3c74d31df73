#!/usr/bin/env python3
"""The whole job as a user runs it, timed as a process: the real program reads a data
file of 25 variables x 400 observations (every row continued) and writes every report
(the observation listing, Pearson's matrix, its t-values, Spearman's matrix and the
ranks of all 25 variables) into a report file. It runs side by side with the I/O floor
(io_floor: the same reads and writes, nothing else) and, when Rscript is installed,
with an R script that does the same analyses. Runs alternate, each process is waited
for with a blocking wait, and the median of the pairwise ratios is printed. With
--counts, valgrind also counts the instructions (callgrind) and, of a dynamically linked
program, the heap allocations (its heap summary) of one run.

    bench/whole_process.py [--counts] PROGRAM IO_FLOOR [RUNS]
"""
import argparse
import os
import random
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

VARIABLES = 25
OBSERVATIONS = 400
ITEMS_PER_LINE = 5  # a row of 25 items continues over five lines
R_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "same_analyses.R")


def row(items):
    lines = []
    for start in range(0, len(items), ITEMS_PER_LINE):
        part = " ".join(items[start:start + ITEMS_PER_LINE])
        last = start + ITEMS_PER_LINE >= len(items)
        lines.append(" " + part + ("\n" if last else " &\n"))
    return "".join(lines)


def write_data_file(path):
    generator = random.Random(1992)
    with open(path, "w") as data:
        data.write(row(["VAR%d" % v for v in range(1, VARIABLES + 1)]))
        for _ in range(OBSERVATIONS):
            values = ["%.2f" % (generator.randint(-100000, 100000) / 100)
                      for _ in range(VARIABLES)]
            data.write(row(values))
        data.write("END\n")


def every_report_keys():
    ranks = "".join("VAR%d\n" % v for v in range(1, VARIABLES + 1))
    return "Y\nfull.dat\nY\nN\nreport.txt\nN\n\nY\nY\nY\nY\n" + ranks + "END\nN\n"


def run(command, stdin_path, stdout_path, directory):
    """Seconds from the start of the process to its end, by a blocking wait."""
    stdin = os.open(stdin_path, os.O_RDONLY)
    stdout = os.open(stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    actions = [(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, stdout, 1)]
    cwd = os.getcwd()
    os.chdir(directory)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    finally:
        os.chdir(cwd)
        os.close(stdin)
        os.close(stdout)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s ended with status %d" % (command[0], os.waitstatus_to_exitcode(status)))
    return elapsed


def valgrind_figure(tool_options, pattern, program, keys, directory):
    """The figure that valgrind prints on standard error for one run of the program."""
    report = os.path.join(directory, "report.txt")
    if os.path.exists(report):
        os.remove(report)
    with open(keys, "rb") as stdin:
        result = subprocess.run(["valgrind"] + tool_options + [program], stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                cwd=directory, check=True)
    match = re.search(pattern, result.stderr.decode())
    return match.group(1).replace(",", "") if match else "?"


def copied_in_one_go(program, directory):
    """A copy of the program in the directory, written in one go as an install writes it.
    The file that a linker leaves costs a run some page faults more (about 0.1 ms for the
    program) than the same bytes written at once, so both programs run from such a copy."""
    copy = os.path.join(directory, os.path.basename(program))
    shutil.copyfile(program, copy)
    shutil.copymode(program, copy)
    return copy


def is_dynamically_linked(program):
    """Whether the ELF program names a dynamic linker (a PT_INTERP program header)."""
    with open(program, "rb") as elf:
        header = elf.read(64)
        table_offset, = struct.unpack_from("<Q", header, 32)
        entry_size, entries = struct.unpack_from("<HH", header, 54)
        elf.seek(table_offset)
        table = elf.read(entry_size * entries)
    pt_interp = 3
    return any(struct.unpack_from("<I", table, i * entry_size)[0] == pt_interp
               for i in range(entries))


def valgrind_counts(program, keys, directory):
    """The lines that give the instructions and the heap allocations of one run."""
    if not shutil.which("valgrind"):
        return ["  valgrind is not installed: no instruction or allocation count"]
    instructions = valgrind_figure(["--tool=callgrind", "--callgrind-out-file=/dev/null"],
                                   r"Collected : (\d+)", program, keys, directory)
    if not is_dynamically_linked(program):
        # valgrind counts the allocations of a program by replacing the C library's
        # allocator, which it can do only where the program links that library dynamically
        allocations = ("not counted in a static program; count them in a build with "
                       "-DVORANTIK_STATIC_RUNTIME=OFF")
    else:
        allocations = valgrind_figure([], r"total heap usage: ([\d,]+) allocs", program, keys,
                                      directory)
    return ["  instructions (callgrind): %s" % instructions,
            "  heap allocations (valgrind): %s" % allocations]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--counts", action="store_true",
                        help="also count instructions and allocations with valgrind")
    parser.add_argument("program")
    parser.add_argument("io_floor")
    parser.add_argument("runs", nargs="?", type=int, default=100)
    arguments = parser.parse_args()
    runs = arguments.runs
    directory = tempfile.mkdtemp(prefix="vorantik-whole-")
    try:
        programs = os.path.join(directory, "programs")
        os.mkdir(programs)
        program = copied_in_one_go(arguments.program, programs)
        floor = copied_in_one_go(arguments.io_floor, programs)
        data = os.path.join(directory, "full.dat")
        report = os.path.join(directory, "report.txt")
        keys = os.path.join(directory, "keys.txt")
        transcript = os.path.join(directory, "transcript.txt")
        write_data_file(data)
        with open(keys, "w") as file:
            file.write(every_report_keys())

        # Each run writes a new report file, as the program must: truncating the last
        # run's file would add the freeing of its pages to the run.
        def fresh_run(command, report_file, transcript_file):
            if os.path.exists(report_file):
                os.remove(report_file)
            return run(command, keys, transcript_file, directory)

        def program_run():
            return fresh_run([program], report, transcript)

        program_run()  # warm up, and learn the sizes the floor must write
        floor_command = [floor, data, report + ".floor", str(os.path.getsize(report)),
                         str(os.path.getsize(transcript))]

        def floor_run():
            return fresh_run(floor_command, report + ".floor", transcript + ".floor")

        rscript = shutil.which("Rscript")
        r_command = [rscript, "--vanilla", R_SCRIPT, data, report + ".r"] if rscript else None
        floor_run()
        times = {"program": [], "floor": [], "r": []}
        for index in range(runs):
            times["program"].append(program_run())
            times["floor"].append(floor_run())
            if r_command and index < 10:  # R takes a third of a second a run
                times["r"].append(run(r_command, keys, transcript + ".r", directory))
        report_size = os.path.getsize(report)
        counts = valgrind_counts(program, keys, directory) if arguments.counts else []
    finally:
        shutil.rmtree(directory)

    def median_ms(name):
        return statistics.median(times[name]) * 1000

    ratios = [p / f for p, f in zip(times["program"], times["floor"])]
    print("whole run, 25 x 400, every report (%d report bytes), %d runs" % (report_size, runs))
    print("  program     %7.2f ms (median)" % median_ms("program"))
    print("  I/O floor   %7.2f ms (median)" % median_ms("floor"))
    print("  program / I/O floor: %.2f (median of the pairwise ratios)"
          % statistics.median(ratios))
    if times["r"]:
        print("  R script    %7.2f ms (median of %d)" % (median_ms("r"), len(times["r"])))
        print("  R script / program: %.0f" % (median_ms("r") / median_ms("program")))
    for line in counts:
        print(line)


if __name__ == "__main__":
    main()
