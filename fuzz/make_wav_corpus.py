#!/usr/bin/env python3
"""Writes the seed corpus of the WAV fuzz targets: a handful of tiny files,
each showing one layout the cue reader and writer must handle."""
import os
import struct
import sys


def chunk(cid, data, pad=True):
    out = cid.encode() + struct.pack('<I', len(data)) + data
    return out + b'\0' if pad and len(data) % 2 else out


def fmt(tag=1, channels=2, rate=44100, bits=16, size=16):
    align = channels * (bits // 8)
    data = struct.pack('<HHIIHH', tag, channels, rate, rate * align, align, bits)
    if size >= 18:
        data += struct.pack('<H', size - 18)
    return chunk('fmt ', data.ljust(size, b'\xee'))


def extensible_fmt(sub_format=1, channels=3, bits=24):
    """WAVE_FORMAT_EXTENSIBLE as sox and ffmpeg write it for 24 bits or more than two channels."""
    align = channels * (bits // 8)
    guid = struct.pack('<I', sub_format) + bytes.fromhex('000010008000' '00aa00389b71')
    data = struct.pack('<HHIIHHHHI', 0xFFFE, channels, 48000, 48000 * align, align, bits, 22, bits,
                       (1 << channels) - 1) + guid
    return chunk('fmt ', data)


def cue(points):
    data = struct.pack('<I', len(points))
    for ident, offset in points:
        data += struct.pack('<II4sIII', ident, offset, b'data', 0, 0, offset)
    return chunk('cue ', data)


def labl(ident, text, kind='labl'):
    return chunk(kind, struct.pack('<I', ident) + text + b'\0')


def ltxt(ident, length, purpose):
    return chunk('ltxt', struct.pack('<II4s4H', ident, length, purpose, 0, 0, 0, 0))


def adtl(*subs):
    return chunk('LIST', b'adtl' + b''.join(subs))


def wav(*chunks, extra=0):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body) + extra) + body


def samples(n):
    return bytes((i * 37) & 0xff for i in range(n))


TWO = cue([(1, 10), (2, 4)])
LIST = adtl(labl(1, b'Intro'), labl(2, b'Verse'), labl(2, b'x', 'note'), ltxt(1, 3, b'rgn '))
INFO = chunk('LIST', b'INFO' + chunk('INAM', b'Take'))

CORPUS = {
    'plain.wav': wav(fmt(), chunk('data', samples(16))),
    'cues.wav': wav(fmt(), chunk('data', samples(16)), TWO, LIST),
    'list_first_info_between.wav': wav(fmt(size=18), chunk('data', samples(8)), LIST, INFO, TWO),
    'odd_no_pad.wav': wav(fmt(channels=1, bits=8), chunk('data', samples(5), pad=False), TWO, LIST),
    'kept_chunks.wav': wav(fmt(size=50), INFO, chunk('data', samples(12)), TWO, chunk('id3 ', b'tag'), LIST,
                           chunk('zero', b'')),
    'cut_short.wav': wav(fmt(), chunk('data', samples(40)), TWO, LIST, extra=30),
    'count_mismatch.wav': wav(fmt(tag=3, bits=32), chunk('data', samples(8)),
                              chunk('cue ', struct.pack('<I', 0x0AAAAAAB) + b'\0' * 8)),
    # The data chunk declares 4 bytes but 68 follow; the RIFF size agrees
    # with the declared data, so the cue data lands beyond the RIFF's end.
    'riff_ends_early.wav': wav(fmt(), b'data' + struct.pack('<I', 4) + samples(68), extra=-64),
    'no_cue_list_only.wav': wav(fmt(), chunk('data', samples(4)), cue([(1, 1)])),
    # Labels in the code page a CSET chunk names, and a point past the last position a list holds.
    'cset_windows1252.wav': wav(fmt(), chunk('CSET', struct.pack('<HHHH', 1252, 0, 0, 0)), chunk('data', samples(16)),
                                TWO, adtl(labl(1, b'Gr\xf6\xdfe \x80'), labl(2, b'caf\xc3'))),
    'extensible_s24_cues.wav': wav(extensible_fmt(), chunk('data', samples(18)), TWO, LIST),
    'cue_past_last_position.wav': wav(fmt(channels=1, bits=8), chunk('data', samples(16)),
                                      cue([(1, 0xC0000000), (2, 4)]), LIST),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus')
    for target in ('fuzz_wav_reader', 'fuzz_wav_roundtrip'):
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in CORPUS.items():
            with open(os.path.join(folder, name), 'wb') as out:
                out.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
