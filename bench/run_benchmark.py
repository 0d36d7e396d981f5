#!/usr/bin/env python3
"""The benchmark's run inside the test device's namespace, with Wine set up (scripts/bench.sh starts it there).

Times the references itself: OpenSSH's client (a fresh connection with login by password; a command over an
already open master connection) and the floor, the same commands run directly on the device with no SSH.
Runs the Windows benchmark program for the tool's own figures, then prints both side by side: medians, the
ratio of each to its reference, PASS or MISS against its target, and where the time goes.
"""

import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH_EXE = os.path.join(TOP, "build", "bench", "bench", "dravik_bench.exe")

READ = 'timedatectl | grep "Time zone" | cut -c 19-'
ZONES = ("Europe/Berlin", "Etc/UTC")  # Write alternates between these, as the benchmark program does


def write_command(zone):
    return 'sudo timedatectl set-timezone "%s"' % zone


# Target: each ratio of the tool's median to its reference's median must not exceed it.
TARGETS = {"connect": 0.5, "read": 0.9, "write": 0.9, "startup": 1.5}


class Run:
    """One command, started fresh each time; its wall-clock time from start to exit, in ms."""

    def __init__(self, argv, env=None):
        self.argv = argv
        self.env = env

    def once(self):
        start = time.perf_counter()
        done = subprocess.run(self.argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True)
        ms = (time.perf_counter() - start) * 1000.0
        if done.returncode != 0:
            sys.exit("bench: %s failed (%d): %s" % (" ".join(self.argv), done.returncode,
                                                   done.stderr.decode(errors="replace").strip()))
        return ms, done.stdout.decode(errors="replace")


def samples(make_run, rounds, expect=None):
    """rounds timed runs after one that warms up; make_run(i) gives the i-th Run."""
    make_run(-1).once()
    result = []
    for i in range(rounds):
        ms, out = make_run(i).once()
        if expect is not None and out.strip() != expect(i):
            sys.exit("bench: unexpected output %r of %s" % (out, make_run(i).argv))
        result.append(ms)
    return result


def device_env():
    """The environment of a command that the device's shell runs: the timedatectl stand-in first on the path,
    and the zone file that its wrapper in /usr/local/sbin sets."""
    return {
        "PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
        "HOME": os.environ.get("HOME", "/root"),
        "DEVICE_ZONE_FILE": os.environ["DEVICE_ZONE_FILE"],
        "LANG": "C",
    }


def measure_references(rounds):
    host = os.environ["DEVICE_MAIN_HOST"]
    env = dict(os.environ, SSHPASS=os.environ["DEVICE_ROOT_PASSWORD"])
    common = ["-o", "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null", "-o", "LogLevel=ERROR"]
    target = "root@" + host
    figures = {}

    fresh = ["sshpass", "-e", "ssh"] + common + ["-o", "ControlMaster=no", target, "true"]
    figures["connect"] = samples(lambda i: Run(fresh, env), rounds)

    control = os.path.join(os.environ["DEVICE_STATE_DIR"], "bench-master")
    mux = common + ["-o", "ControlMaster=auto", "-o", "ControlPath=" + control, "-o", "ControlPersist=60"]
    Run(["sshpass", "-e", "ssh"] + mux + [target, "true"], env).once()
    try:
        Run(["ssh", "-o", "ControlPath=" + control, "-O", "check", target]).once()
        status = current_status()
        figures["read"] = samples(lambda i: Run(["ssh"] + mux + [target, READ]), rounds, expect=lambda i: status)
        figures["write"] = samples(lambda i: Run(["ssh"] + mux + [target, write_command(ZONES[i % 2])]), rounds)
    finally:
        subprocess.run(["ssh", "-o", "ControlPath=" + control, "-O", "exit", target], capture_output=True)

    denv = device_env()
    figures["floor_connect"] = samples(lambda i: Run(["sh", "-c", "true"], denv), rounds)
    status = current_status()
    figures["floor_read"] = samples(lambda i: Run(["sh", "-c", READ], denv), rounds, expect=lambda i: status)
    figures["floor_write"] = samples(lambda i: Run(["sh", "-c", write_command(ZONES[i % 2])], denv), rounds)
    return figures


def current_status():
    """What the read command prints for the zone the device has now."""
    return Run(["sh", "-c", READ], device_env()).once()[1].strip()


THEME_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager"


def set_wine_theme(active):
    """Turns Wine's visual theme on (a new prefix's default: "Light") or off, for programs started after."""
    done = subprocess.run(["wine", "reg", "add", THEME_KEY, "/v", "ThemeActive", "/t", "REG_SZ", "/d",
                           "1" if active else "0", "/f"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        sys.exit("bench: cannot set Wine's theme (wine reg add: %d)" % done.returncode)


def run_bench_program(*args):
    """Runs the Windows benchmark program under Wine; its samples by name and its single values."""
    # Into a file, not a pipe: a Wine process that the program starts on the side (explorer.exe as the
    # desktop) inherits the handle and would keep a pipe open long after the program has ended.
    with tempfile.TemporaryFile() as out:
        done = subprocess.run(["wine", BENCH_EXE] + [str(a) for a in args], stdin=subprocess.DEVNULL,
                              stdout=out, stderr=subprocess.DEVNULL, cwd=os.path.dirname(BENCH_EXE))
        out.seek(0)
        text = out.read().decode(errors="replace")
    found, values, errors = {}, {}, []
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "sample":
            found.setdefault(parts[1], []).append(float(parts[2]))
        elif len(parts) == 3 and parts[0] == "value":
            values[parts[1]] = float(parts[2])
        elif parts and parts[0] == "error":
            errors.append(line[6:])
    if done.returncode != 0 or errors:
        sys.exit("bench: dravik_bench %s failed (%d): %s" % (" ".join(map(str, args)), done.returncode,
                                                           "; ".join(errors) or "no message"))
    found.update({k: [v] for k, v in values.items()})
    return found


def med(values):
    return statistics.median(values)


def print_table(title, tool, ref):
    """One block of rows: the tool's median beside its reference's, the ratio and the verdict, the floor."""
    rows = [
        ("Connect", "connect", "connect", "OpenSSH ssh: fresh connect+login", "connect", "floor_connect",
         "sh -c true"),
        ("Read, log not scrolling", "read", "read_short_log", "OpenSSH ssh over open master", "read",
         "floor_read", "sh -c 'timedatectl | grep ... | cut ...'"),
        ("Read, log full", "read", "read_full_log", "OpenSSH ssh over open master", "read", "floor_read", ""),
        ("Write, log not scrolling", "write", "write_short_log", "OpenSSH ssh over open master", "write",
         "floor_write", "sh -c 'sudo timedatectl set-timezone ...'"),
        ("Write, log full", "write", "write_full_log", "OpenSSH ssh over open master", "write", "floor_write", ""),
        ("Start-up", "startup", "startup_tool", "minimal dialog, same Wine", "startup_minimal", "startup_empty",
         "empty process start to WinMain"),
    ]
    print()
    print(title)
    print("  %-25s %8s   %-33s %8s  %6s  %6s  %-4s  %7s" % ("", "tool", "reference", "ref", "ratio", "target",
                                                            "", "floor"))
    for label, target, tool_key, ref_name, ref_key, floor_key, floor_name in rows:
        t, r, f = med(tool[tool_key]), med(ref[ref_key]), med(ref[floor_key])
        ratio = t / r
        print("  %-25s %8.1f   %-33s %8.1f  %6.2f  %6s  %-4s  %7.1f  %s" % (
            label, t, ref_name, r, ratio, "<=%.1f" % TARGETS[target], "PASS" if ratio <= TARGETS[target]
            else "MISS", f, floor_name))


def spread(values):
    return "%.1f (%.1f-%.1f)" % (med(values), min(values), max(values))


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 25
    if rounds < 20:
        sys.exit("bench: at least 20 runs each")
    for name in ("DEVICE_MAIN_HOST", "DEVICE_ZONE_FILE", "DISPLAY"):
        if not os.environ.get(name):
            sys.exit("bench: %s is not set: run scripts/bench.sh" % name)

    # A stop (with-device.sh passes on SIGTERM) still gives the prefix its theme back.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(143))
    print("bench: %d runs each; medians in ms" % rounds, flush=True)
    ref = measure_references(rounds)
    component = run_bench_program("component", rounds)
    by_theme = {}
    try:
        for active in (True, False):
            set_wine_theme(active)
            figures = {}
            for mode in ("dialog", "startup"):
                print("bench: the tool's %s, Wine's theme %s" % (mode, "on" if active else "off"), flush=True)
                figures.update(run_bench_program(mode, rounds))
            figures.update(run_bench_program("lists"))
            if active:
                figures.update(run_bench_program("session"))
            ref_here = dict(ref, startup_minimal=figures["startup_minimal"], startup_empty=figures["startup_empty"])
            by_theme[active] = (figures, ref_here)
    finally:
        set_wine_theme(True)

    print_table("Wine as the project's prefix has it (Wine's default theme, \"Light\"):", *by_theme[True])
    print_table("Wine with its theme off (ThemeActive=0), to show what the theme costs:", *by_theme[False])

    on, off = by_theme[True][0], by_theme[False][0]
    kib = 1024.0
    print()
    print("Peak working set (PeakWorkingSetSize): the tool %.1f MiB at ready, %.1f MiB after Connect, Read and "
          "Write; the minimal dialog %.1f MiB" % (med(on["peak_kib_tool_startup"]) / kib,
                                                 on["peak_kib_tool_session"][0] / kib,
                                                 med(on["peak_kib_minimal"]) / kib))
    print()
    print("Where the time goes (median (min-max), ms)")
    print("  the SSH component's calls, as a press makes them, each on a new connection:")
    for name in ("settings_read", "connect_ssh", "authenticate_pw", "quick_command_read", "quick_command_write",
                 "disconnect"):
        print("    %-22s %s" % (name, spread(component[name])))
    for active, figures in ((True, on), (False, off)):
        theme = "theme on " if active else "theme off"
        print("  %s: press to SENT line (the command's return): Read %s, Write %s" % (
            theme, spread(figures["read_short_log_sent_line"]), spread(figures["write_short_log_sent_line"])))
        for log in ("short", "full"):
            print("  %s: the dialog's work from SENT to RECV line, log %-5s Read %.1f, Write %.1f" % (
                theme, log + ":", med(figures["read_%s_log" % log]) - med(figures["read_%s_log_sent_line" % log]),
                med(figures["write_%s_log" % log]) - med(figures["write_%s_log_sent_line" % log])))
        print("  %s: Wine's own list box, no tool code: 590 names into a visible list %.0f, into a hidden one "
              "%.0f; one log line %.2f while the list does not scroll, %.2f once it does" % (
                  theme, figures["list_fill_visible"][0], figures["list_fill_hidden"][0],
                  med(figures["log_line_not_scrolling"]), med(figures["log_line_scrolling"])))
    print("  the log list shows %d lines; names in the time-zone list at ready: %d" % (
        on["log_lines_visible"][0], on["time_zone_names"][0]))
    print("  spread of the references: " + ", ".join(
        "%s %s" % (k, spread(ref[k])) for k in ("connect", "read", "write", "floor_read", "floor_write")))


if __name__ == "__main__":
    main()
