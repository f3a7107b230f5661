"""WAV files with many cues for the whole-process benchmarks and the output comparison.

The audio is 16-bit mono at 44.1 kHz, so that a million cues ten frames apart fit in 20 MB of samples;
every cue has a label, every second one a note and a length (a `ltxt` region), so each part of the
cue data is read and written.
"""
import struct

RATE = 44100
FRAME_BYTES = 2
SPACING = 10


def chunk(fourcc, data):
    return fourcc + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def cue_tail(count):
    """The `cue ` and `LIST`/`adtl` chunks of `count` cues."""
    points = b''.join(struct.pack('<II4sIII', i + 1, i * SPACING, b'data', 0, 0, i * SPACING) for i in range(count))
    parts = []
    for i in range(count):
        ident = struct.pack('<I', i + 1)
        parts.append(chunk(b'labl', ident + f'Label number {i}, "quoted"'.encode() + b'\0'))
        if i % 2:
            parts.append(chunk(b'note', ident + f'A longer note about cue {i}'.encode() + b'\0'))
            parts.append(chunk(b'ltxt', ident + struct.pack('<I4sHHHH', SPACING // 2, b'rgn ', 0, 0, 0, 0)))
    return chunk(b'cue ', struct.pack('<I', count) + points) + chunk(b'LIST', b'adtl' + b''.join(parts))


def write_wav(path, count, extra_frames=2 * RATE):
    """A WAV of `count` cues over a ramp of samples that reaches a little past the last cue."""
    frames = count * SPACING + extra_frames
    fmt = struct.pack('<HHIIHH', 1, 1, RATE, RATE * FRAME_BYTES, FRAME_BYTES, 16)
    tail = cue_tail(count) if count else b''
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
    return len(tail)
