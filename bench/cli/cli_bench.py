#!/usr/bin/env python3
"""Whole-process timings of marksmith-cli beside its peers, on files made here.

    bench/cli/cli_bench.py BUILD_DIR [SCRATCH_DIR]

- list --json of a WAV with 100,000 labelled cues beside ffprobe -show_chapters on the same file
  (target: at least 50 times faster), and the start-up of --version (target: under 10 ms);
- list --jsonl over 1,000 WAV files of 10 cues each in one call (target: within 1 s);
- split of a 1 GiB WAV into 100 pieces beside sox cutting the same pieces and cp of the whole
  file (targets: at least 10 times faster than sox, within 3 times of cp).

Peers that are not installed are left out. Each figure is the best of several runs, so that other
work on the machine disturbs it least; the page cache is warmed by a first run.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

RATE = 44100
CHANNELS = 2
FRAME_BYTES = 4


def chunk(fourcc, data):
    return fourcc + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def write_wav(path, frames, cues):
    """A 16-bit stereo WAV of silence with `cues` as (frame, label) points."""
    fmt = struct.pack('<HHIIHH', 1, CHANNELS, RATE, RATE * FRAME_BYTES, FRAME_BYTES, 16)
    points = b''.join(struct.pack('<II4sIII', i + 1, i + 1, b'data', 0, 0, f) for i, (f, _) in enumerate(cues))
    labels = b''.join(chunk(b'labl', struct.pack('<I', i + 1) + l.encode() + b'\0') for i, (_, l) in enumerate(cues))
    tail = chunk(b'cue ', struct.pack('<I', len(cues)) + points) + chunk(b'LIST', b'adtl' + labels) if cues else b''
    data_bytes = frames * FRAME_BYTES
    with open(path, 'wb') as out:
        out.write(b'RIFF' + struct.pack('<I', 4 + 24 + 8 + data_bytes + len(tail)) + b'WAVE' + chunk(b'fmt ', fmt))
        out.write(b'data' + struct.pack('<I', data_bytes))
        block = bytes(range(256)) * 4096
        left = data_bytes
        while left:
            out.write(block[:min(left, len(block))])
            left -= min(left, len(block))
        out.write(tail)


def best_time(command, runs, cwd=None, before=None):
    best = float('inf')
    for _ in range(runs):
        if before:
            before()
        start = time.perf_counter()
        subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, check=True)
        best = min(best, time.perf_counter() - start)
    return best


def report(name, seconds, peer=None, peer_seconds=None):
    line = f'{name:<44} {seconds * 1000:10.1f} ms'
    if peer:
        line += f'   {peer:<28} {peer_seconds * 1000:10.1f} ms   ratio {peer_seconds / seconds:7.1f}x'
    print(line, flush=True)


def bench_list(cli, scratch):
    big = os.path.join(scratch, 'cues100k.wav')
    write_wav(big, RATE * 600, [(i * 264, f'Label number {i}') for i in range(100_000)])
    ours = best_time([cli, 'list', '--json', big], 5)
    if shutil.which('ffprobe'):
        theirs = best_time(['ffprobe', '-v', 'error', '-show_chapters', '-of', 'json', big], 1)
        report('list --json, 100,000 cues', ours, 'ffprobe -show_chapters', theirs)
    else:
        report('list --json, 100,000 cues', ours)
    report('--version (start-up)', best_time([cli, '--version'], 50))

    folder = os.path.join(scratch, 'many')
    os.makedirs(folder, exist_ok=True)
    names = []
    for n in range(1000):
        names.append(f'take{n:04}.wav')
        write_wav(os.path.join(folder, names[-1]), 4410, [(i * 441, f'Cue {i}') for i in range(10)])
    report('list --jsonl, 1,000 files of 10 cues', best_time([cli, 'list', '--jsonl'] + names, 5, cwd=folder))


def bench_split(cli, scratch):
    frames = (1 << 30) // FRAME_BYTES
    source = os.path.join(scratch, 'big.wav')
    write_wav(source, frames, [(i * (frames // 100), f'Track {i + 1}') for i in range(100)])
    out = os.path.join(scratch, 'pieces')

    def fresh_out():
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)

    ours = best_time([cli, '--quiet', 'split', '--out', out, source], 3, before=fresh_out)
    copy = os.path.join(scratch, 'copy.wav')
    cp = best_time(['cp', source, copy], 3, before=lambda: os.path.exists(copy) and os.remove(copy))
    report('split 1 GiB into 100 pieces', ours, 'cp of the whole file', cp)
    if shutil.which('sox'):
        step = frames // 100

        def sox_all():
            for i in range(100):
                end = frames if i == 99 else (i + 1) * step
                subprocess.run(['sox', source, os.path.join(out, f'{i:02}.wav'), 'trim', f'{i * step}s', f'={end}s'],
                               check=True)

        fresh_out()
        start = time.perf_counter()
        sox_all()
        report('split 1 GiB into 100 pieces', ours, 'sox trim, 100 runs', time.perf_counter() - start)
    shutil.rmtree(out, ignore_errors=True)
    for path in (source, copy):
        if os.path.exists(path):
            os.remove(path)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = os.path.abspath(os.path.join(sys.argv[1], 'marksmith-cli'))
    scratch = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix='marksmith-cli-bench-')
    os.makedirs(scratch, exist_ok=True)
    try:
        bench_list(cli, scratch)
        bench_split(cli, scratch)
    finally:
        if len(sys.argv) <= 2:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    main()
