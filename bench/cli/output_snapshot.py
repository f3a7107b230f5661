#!/usr/bin/env python3
"""Saves every output of marksmith-cli on a set of fixtures, so that a change meant only for speed
can be shown to leave every byte the same.

    bench/cli/output_snapshot.py BUILD_DIR OUT_DIR [--count CUES]
    diff -r OUT_DIR_BEFORE OUT_DIR_AFTER        # or: cmp on single files

The fixtures are the WAV files of the reader's fuzz corpus and a generated WAV of CUES cues
(default 1,000; the benchmarks use 1,000,000). Saved for each: list as a table, --json, --jsonl
and --csv; export to every list format; the WAV that shift --by 1s and --by -1s leave; the WAV
that import of the generated file's .clt leaves (replacing and --append). Each output file holds
the command's standard output, its standard error and its exit status, all run from one folder
with relative names so that no path of the machine is in them.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cue_fixtures  # noqa: E402

FORMATS = ('clt', 'cue', 'json', 'csv', 'labels', 'chapters')
LISTS = {'table': [], 'json': ['--json'], 'jsonl': ['--jsonl'], 'csv': ['--csv']}


def run(cli, args, work, out_path):
    done = subprocess.run([cli] + args, cwd=work, capture_output=True)
    with open(out_path, 'wb') as out:
        out.write(done.stdout + b'\n--- stderr\n' + done.stderr + f'\n--- exit {done.returncode}\n'.encode())


def snapshot_file(cli, wav, clt, work, out):
    name = os.path.basename(wav)
    for kind, args in LISTS.items():
        run(cli, ['list'] + args + [name], work, os.path.join(out, f'{name}.list.{kind}'))
    for form in FORMATS:
        run(cli, ['export', '--to', form, '-o', '-', name], work, os.path.join(out, f'{name}.export.{form}'))
    writes = {'shift+1s': ['shift', '--by', '1s', '--allow-past-end'], 'shift-1s': ['shift', '--by', '-1s'],
              'import': ['import', '--from', clt], 'import-append': ['import', '--append', '--from', clt]}
    for kind, args in writes.items():
        copy = os.path.join(work, 'written.wav')
        shutil.copyfile(wav, copy)
        run(cli, args + ['written.wav'], work, os.path.join(out, f'{name}.{kind}.log'))
        shutil.move(copy, os.path.join(out, f'{name}.{kind}.wav'))


def main():
    count = 1000
    if '--count' in sys.argv:
        at = sys.argv.index('--count')
        count = int(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cli = os.path.abspath(os.path.join(sys.argv[1], 'marksmith-cli'))
    out = os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'fuzz', 'corpus', 'fuzz_wav_reader')
    work = tempfile.mkdtemp(prefix='marksmith-outputs-')
    try:
        generated = os.path.join(work, f'cues{count}.wav')
        cue_fixtures.write_wav(generated, count)
        clt = f'cues{count}.clt'
        subprocess.run([cli, '--quiet', 'export', '--to', 'clt', '-o', clt, generated.rsplit('/', 1)[1]], cwd=work,
                       check=True)
        fixtures = sorted(glob.glob(os.path.join(corpus, '*.wav'))) + [generated]
        for wav in fixtures:
            local = os.path.join(work, os.path.basename(wav))
            if local != wav:
                shutil.copyfile(wav, local)
            snapshot_file(cli, local, clt, work, out)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
