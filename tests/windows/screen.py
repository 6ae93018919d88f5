#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pictures of the screen for the Windows tests: binary PPM files (P6), as
xwdtopnm and pngtopnm write them.

  screen.py locate SCREEN REFERENCE...  prints "X Y" where the first REFERENCE
                                      that lies on SCREEN pixel for pixel lies,
                                      and after them that reference's number
                                      (from 1) when more than one was given;
                                      exit 1 when none lies anywhere
  screen.py same SCREEN REFERENCE X Y exit 0 when REFERENCE lies at (X, Y)
                                      pixel for pixel, else 1 (differences told)
  screen.py colour SCREEN RRGGBB      prints "X Y" of the first pixel of that
                                      colour, row by row; exit 1 when none
  screen.py count SCREEN RRGGBB X Y W H  prints how many pixels of the
                                      rectangle have that colour
"""
import sys


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    if fields[0] != b'P6' or fields[3] != b'255':
        raise SystemExit(f'{path}: not an 8-bit binary PPM')
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at:at + width * height * 3]


def row(picture, y, x=0, width=None):
    w, _, data = picture
    width = w - x if width is None else width
    start = (y * w + x) * 3
    return data[start:start + width * 3]


def differences(screen, reference, x, y):
    rw, rh, _ = reference
    sw, sh, _ = screen
    if x < 0 or y < 0 or x + rw > sw or y + rh > sh:
        return rw * rh
    count = 0
    for line in range(rh):
        a = row(screen, y + line, x, rw)
        b = row(reference, line)
        if a != b:
            count += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
    return count


def locate(screen, reference):
    sw, sh, data = screen
    rw, rh, _ = reference
    # A line through the first row of cards: one search over the whole screen
    # finds the few places where the picture may lie.
    probe = rh // 10
    needle = row(reference, probe)
    start = data.find(needle)
    while start != -1:
        if start % 3 == 0:
            x, y = (start // 3) % sw, (start // 3) // sw - probe
            if x + rw <= sw and differences(screen, reference, x, y) == 0:
                return x, y
        start = data.find(needle, start + 1)
    return None


def main(argv):
    if len(argv) >= 4 and argv[1] == 'locate':
        screen = read_ppm(argv[2])
        for number, reference in enumerate(argv[3:], start=1):
            found = locate(screen, read_ppm(reference))
            if found is not None:
                print(*found, *([number] if len(argv) > 4 else []))
                return 0
        return 1
    if len(argv) == 6 and argv[1] == 'same':
        count = differences(read_ppm(argv[2]), read_ppm(argv[3]), int(argv[4]), int(argv[5]))
        if count:
            print(f'{count} pixels differ', file=sys.stderr)
        return 0 if count == 0 else 1
    if len(argv) == 4 and argv[1] == 'colour':
        width, _, data = read_ppm(argv[2])
        at = data.find(bytes.fromhex(argv[3]))
        while at != -1 and at % 3 != 0:
            at = data.find(bytes.fromhex(argv[3]), at + 1)
        if at == -1:
            return 1
        print((at // 3) % width, (at // 3) // width)
        return 0
    if len(argv) == 8 and argv[1] == 'count':
        picture = read_ppm(argv[2])
        colour = bytes.fromhex(argv[3])
        x, y, w, h = map(int, argv[4:8])
        line_bytes = [row(picture, y + i, x, w) for i in range(h)]
        print(sum(1 for line in line_bytes for i in range(0, len(line), 3) if line[i:i + 3] == colour))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
