#!/usr/bin/env python3
"""Whole-process time and peak memory of the commands around a read, at a million cues.

    bench/cli/million_bench.py BUILD_DIR [SCRATCH_DIR] [--runs N] [--count CUES] [--files N]
    bench/cli/million_bench.py --against OLD_BUILD_DIR BUILD_DIR [SCRATCH_DIR] [--runs N] [--count CUES]

Each command runs N times (default 3) on a WAV of CUES cues (default 1,000,000), made in the
scratch folder (a fresh temporary one unless given; never the source tree). Reported: the median
wall time, the largest peak resident memory (`/usr/bin/time`), and
- shift --by 1s and import --from a .clt against list --json of the same file (goal: within 1.5x),
- marksmith FILE -r -x (the window, offscreen) against list --json (goal: within 1.2x),
- each command's peak memory against the file's cue data (goal: within 2x plus a few MiB),
- list --jsonl over many small files (default 10,000) against cat over the same files, per file.
A file that is written (shift, import) is copied afresh before each run, outside the timing.
With --against, each command runs on the old and the new build in turns (pairs back to back, so
that other work on the machine weighs on both alike), and the new figures are given as ratios of
the old ones.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cue_fixtures  # noqa: E402


def measure(command, runs, before=None, env=None):
    """Median wall seconds and the largest peak resident set in KiB over `runs` runs."""
    walls, peaks = [], []
    for _ in range(runs):
        if before:
            before()
        start = time.perf_counter()
        done = subprocess.run(['/usr/bin/time', '-f', '%M'] + command, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, env=env, check=True, text=True)
        walls.append(time.perf_counter() - start)
        peaks.append(int(done.stderr.strip().splitlines()[-1]))
    return statistics.median(walls), max(peaks)


def line(name, wall, peak_kib=None, base=None, cue_bytes=None):
    text = f'{name:<40} {wall * 1000:10.1f} ms'
    if peak_kib is not None:
        text += f' {peak_kib / 1024:8.1f} MiB'
    if base:
        text += f'   {wall / base:5.2f}x list --json'
    if cue_bytes and peak_kib is not None:
        text += f'   memory {peak_kib * 1024 / cue_bytes:5.2f}x cue data'
    print(text, flush=True)


def bench_big(build, scratch, runs, count):
    cli = os.path.join(build, 'marksmith-cli')
    source = os.path.join(scratch, f'cues{count}.wav')
    cue_bytes = cue_fixtures.write_wav(source, count)
    print(f'{count} cues, {cue_bytes / 1048576:.1f} MiB of cue data', flush=True)
    clt = os.path.join(scratch, f'cues{count}.clt')
    subprocess.run([cli, '--quiet', 'export', '--to', 'clt', '--force', '-o', clt, source], check=True)
    work = os.path.join(scratch, 'work.wav')

    def fresh():
        shutil.copyfile(source, work)

    base, peak = measure([cli, 'list', '--json', source], runs)
    line('list --json', base, peak, None, cue_bytes)
    for name, args in (('list (table)', ['list']), ('list --csv', ['list', '--csv'])):
        wall, peak = measure([cli] + args + [source], runs)
        line(name, wall, peak, base, cue_bytes)
    wall, peak = measure([cli, '--quiet', 'shift', '--by', '1s', '--allow-past-end', work], runs, fresh)
    line('shift --by 1s', wall, peak, base, cue_bytes)
    wall, peak = measure([cli, '--quiet', 'import', '--from', clt, work], runs, fresh)
    line('import --from .clt', wall, peak, base, cue_bytes)
    if os.path.exists(os.path.join(build, 'marksmith')):
        window = window_with_room(build, scratch, count)
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', HOME=scratch, XDG_CONFIG_HOME=scratch)
        wall, peak = measure([window, source, '-r', '-x'], runs, env=env)
        line('marksmith FILE -r -x', wall, peak, base, cue_bytes)


def window_with_room(build, scratch, count):
    """A copy of the window program whose settings file (beside it) lets it hold `count` cues."""
    folder = os.path.join(scratch, 'window')
    os.makedirs(folder, exist_ok=True)
    window = os.path.join(folder, 'marksmith')
    shutil.copy2(os.path.join(build, 'marksmith'), window)
    with open(os.path.join(folder, 'marksmith.ini'), 'w') as ini:
        ini.write(f'[SETTINGS]\nMaxCues={count + 1000}\n')
    return window


def compare_builds(old, new, scratch, runs, count):
    source = os.path.join(scratch, f'cues{count}.wav')
    cue_bytes = cue_fixtures.write_wav(source, count)
    print(f'{count} cues, {cue_bytes / 1048576:.1f} MiB of cue data; old -> new, medians of {runs} pairs', flush=True)
    clt = os.path.join(scratch, f'cues{count}.clt')
    subprocess.run([os.path.join(old, 'marksmith-cli'), '--quiet', 'export', '--to', 'clt', '--force', '-o', clt,
                    source], check=True)
    work = os.path.join(scratch, 'work.wav')

    def fresh():
        shutil.copyfile(source, work)

    commands = [('list --json', ['list', '--json', source], None), ('list (table)', ['list', source], None),
                ('shift --by 1s', ['--quiet', 'shift', '--by', '1s', '--allow-past-end', work], fresh),
                ('import --from .clt', ['--quiet', 'import', '--from', clt, work], fresh)]
    for name, args, before in commands:
        figures = {old: ([], []), new: ([], [])}
        for _ in range(runs):
            for build in (old, new):
                wall, peak = measure([os.path.join(build, 'marksmith-cli')] + args, 1, before)
                figures[build][0].append(wall)
                figures[build][1].append(peak)
        (old_wall, old_peak), (new_wall, new_peak) = ((statistics.median(w), max(p)) for w, p in figures.values())
        print(f'{name:<24} {old_wall * 1000:9.1f} -> {new_wall * 1000:9.1f} ms ({new_wall / old_wall:5.2f}x)   '
              f'{old_peak / 1024:7.1f} -> {new_peak / 1024:7.1f} MiB ({new_peak / old_peak:5.2f}x)', flush=True)


def bench_many(build, scratch, runs, files):
    cli = os.path.join(build, 'marksmith-cli')
    folder = os.path.join(scratch, 'many')
    os.makedirs(folder, exist_ok=True)
    names = [f'take{n:05}.wav' for n in range(files)]
    for name in names:
        cue_fixtures.write_wav(os.path.join(folder, name), 10, 0)
    ours = statistics.median(timed([cli, 'list', '--jsonl'] + names, folder) for _ in range(runs))
    cat = statistics.median(timed(['cat'] + names, folder) for _ in range(runs))
    start = statistics.median(timed([cli, '--version'], folder) for _ in range(runs))
    print(f'list --jsonl, {files} files of 10 cues    {ours * 1000:10.1f} ms   '
          f'per file {(ours - start) / files * 1e6:6.1f} us   '
          f'cat per file {cat / files * 1e6:6.1f} us   ratio {(ours - start) / cat:5.2f}x', flush=True)


def timed(command, cwd):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def option(name, default):
    if name in sys.argv:
        at = sys.argv.index(name)
        value = sys.argv[at + 1]
        del sys.argv[at:at + 2]
        return int(value)
    return default


def main():
    against = None
    if '--against' in sys.argv:
        at = sys.argv.index('--against')
        against = os.path.abspath(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    runs = option('--runs', 3)
    count = option('--count', 1_000_000)
    files = option('--files', 10_000)
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    scratch = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix='marksmith-million-')
    os.makedirs(scratch, exist_ok=True)
    try:
        if against:
            compare_builds(against, build, scratch, runs, count)
            return
        bench_big(build, scratch, runs, count)
        bench_many(build, scratch, runs, files)
    finally:
        if len(sys.argv) <= 2:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    main()
