#!/usr/bin/python3
"""Writes the hand-built .xls fixtures of the record reader's tests: BIFF records and the OLE
compound file around them, standard library only.

    /usr/bin/python3 tests/xls/make_biff_fixtures.py tests/xls/fixtures

The files are committed; the tests need no Python. libreoffice.xls, a workbook saved by
LibreOffice, was made offline from the flat OpenDocument fixture with Debian's
libreoffice-calc-nogui:

    soffice --headless --convert-to xls --outdir tests/xls/fixtures \
        tests/import/fixtures/products.fods && mv tests/xls/fixtures/products.xls \
        tests/xls/fixtures/libreoffice.xls
"""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "fixtures")


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def bof(biff8, kind):
    return record(0x0809, struct.pack("<HH", 0x0600 if biff8 else 0x0500, kind) +
                  (b"\0" * 12 if biff8 else b"\0" * 4))


def unicode_string(text, count_bytes=2):
    """XLUnicodeString: two bytes of UTF-16 where needed, else one."""
    wide = any(ord(c) > 0xFF for c in text)
    chars = text.encode("utf-16-le") if wide else text.encode("latin-1")
    return struct.pack("<H" if count_bytes == 2 else "<B", len(text)) + bytes([wide]) + chars


def xf(fmt):
    return record(0x00E0, struct.pack("<HHHBBBBIIH", 0, fmt, 0xFFF5 if fmt == 0 else 0x0001,
                                      0x20, 0, 0, 0, 0, 0, 0x20C0))


def workbook(sheets, biff8=True, codepage=1200, formats=(), xf_formats=(0,), sst=(),
             datemode=0, sst_split=None, extra_globals=b""):
    """sheets: [(name, records bytes)]; xf_formats: the number format of each cell style."""
    globals_ = bof(biff8, 0x0005) + record(0x0042, struct.pack("<H", codepage))
    globals_ += extra_globals
    globals_ += record(0x0022, struct.pack("<H", datemode))
    for fid, code in formats:
        if biff8:
            globals_ += record(0x041E, struct.pack("<H", fid) + unicode_string(code))
        else:
            globals_ += record(0x041E, struct.pack("<HB", fid, len(code)) + code.encode("latin-1"))
    # Excel writes 15 style records before the cell styles; the tests' cells use 15 onwards.
    for _ in range(15):
        globals_ += xf(0)
    for fmt in xf_formats:
        globals_ += xf(fmt)
    if sst:
        body = b"".join(unicode_string(t) for t in sst)
        head = struct.pack("<II", len(sst), len(sst))
        globals_ += record(0x00FC, head + body)
    if sst_split:
        # One string whose characters go on in a CONTINUE record, which starts with its own
        # flag byte: two-byte characters before the split, one-byte after it.
        before, after = sst_split
        count = len(before) + len(after)
        globals_ += record(0x00FC, struct.pack("<IIHB", 1, 1, count, 1) +
                           before.encode("utf-16-le"))
        globals_ += record(0x003C, b"\0" + after.encode("latin-1"))
    bound = []
    for name, _ in sheets:
        if biff8:
            bound.append(lambda pos, name=name: record(
                0x0085, struct.pack("<IBB", pos, 0, 0) + unicode_string(name, 1)[0:1] +
                unicode_string(name, 1)[1:]))
        else:
            encoded = name.encode("cp1256")
            bound.append(lambda pos, encoded=encoded: record(
                0x0085, struct.pack("<IBBB", pos, 0, 0, len(encoded)) + encoded))
    size = len(globals_) + sum(len(b(0)) for b in bound) + len(record(0x000A))
    streams, pos = [], size
    for _, cells in sheets:
        body = bof(biff8, 0x0010) + cells + record(0x000A)
        streams.append((pos, body))
        pos += len(body)
    for b, (p, _) in zip(bound, streams):
        globals_ += b(p)
    globals_ += record(0x000A)
    return globals_ + b"".join(body for _, body in streams)


def compound_file(stream, name="Workbook"):
    """A version 3 compound file with one stream, padded past the mini stream's cut-off."""
    stream = stream + b"\0" * max(0, 4096 - len(stream))
    stream_sectors = (len(stream) + 511) // 512
    data = stream + b"\0" * (stream_sectors * 512 - len(stream))
    dir_sector = stream_sectors
    fat_entries = stream_sectors + 2
    fat_sectors = (fat_entries + 127) // 128
    while (stream_sectors + 1 + fat_sectors + 127) // 128 > fat_sectors:
        fat_sectors += 1
    fat_start = dir_sector + 1
    fat = []
    for i in range(stream_sectors):
        fat.append(i + 1 if i + 1 < stream_sectors else 0xFFFFFFFE)
    fat.append(0xFFFFFFFE)  # directory
    fat += [0xFFFFFFFD] * fat_sectors
    fat += [0xFFFFFFFF] * (fat_sectors * 128 - len(fat))

    def entry(name, kind, start, size, child=0xFFFFFFFF):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded + b"\0" * (64 - len(encoded)) +
                struct.pack("<HBB", len(encoded), kind, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 16 +
                struct.pack("<I", 0) + b"\0" * 16 + struct.pack("<IIi", start, size, 0))

    directory = (entry("Root Entry", 5, 0xFFFFFFFE, 0, child=1) +
                 entry(name, 2, 0, len(stream)) + b"\0" * 256)
    difat = list(range(fat_start, fat_start + fat_sectors)) + [0xFFFFFFFF] * (109 - fat_sectors)
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 +
              struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6 +
              struct.pack("<IIIIIIIII", 0, fat_sectors, dir_sector, 0, 4096, 0xFFFFFFFE, 0,
                          0xFFFFFFFE, 0) +
              struct.pack("<109I", *difat))
    return header + data + directory + b"".join(struct.pack("<128I", *fat[i:i + 128])
                                                for i in range(0, len(fat), 128))


def cell(kind, row, col, xf_index, data):
    return record(kind, struct.pack("<HHH", row, col, xf_index) + data)


def number(row, col, value, xf_index=15):
    return cell(0x0203, row, col, xf_index, struct.pack("<d", value))


def formula(row, col, result, xf_index=15):
    # Cached result, flags, chain, and the formula's tokens (a reference to A1).
    return cell(0x0006, row, col, xf_index,
                result + struct.pack("<HI", 0, 0) + struct.pack("<H", 5) + b"\x24\0\0\0\0")


def special(kind, value=0):
    return struct.pack("<BBBBBBH", kind, 0, value, 0, 0, 0, 0xFFFF)


def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


os.makedirs(out, exist_ok=True)

# formulas.xls: each kind of cached result, and a row made only of formulas.
cells = (
    cell(0x00FD, 0, 0, 15, struct.pack("<I", 0)) + cell(0x00FD, 0, 1, 15, struct.pack("<I", 1)) +
    formula(1, 0, struct.pack("<d", 12.5)) +
    formula(1, 1, special(0)) + record(0x0207, unicode_string("متن فرمول")) +
    formula(2, 0, special(1, 1)) + formula(2, 1, special(1, 0)) +
    formula(3, 0, special(2, 0x07)) + formula(3, 1, special(2, 0x2A)) +
    formula(4, 0, special(3)) + formula(4, 1, struct.pack("<d", 626010010123))
)
write("formulas.xls", compound_file(workbook([("Formulas", cells)], sst=["Value", "Text"])))

# formats.xls: a zero-padding format, an elapsed time, a date and a time, and RK, MULRK and
# BOOLERR cells; the second sheet's shared string is split inside its characters.
formats = [(164, "0000000000000"), (165, "[hh]:mm:ss"), (166, "yyyy/mm/dd"), (167, "h:mm")]
rk_int = lambda n: struct.pack("<I", (n << 2) | 2)
cells = (
    number(0, 0, 6260100101, 15) + number(0, 1, 10.632060185185185, 16) +
    number(0, 2, 46101, 17) + number(0, 3, 0.75, 18) +
    cell(0x027E, 1, 0, 15, rk_int(42)) +
    record(0x00BD, struct.pack("<HH", 2, 1) + struct.pack("<H", 19) + rk_int(7) +
           struct.pack("<H", 15) + struct.pack("<I", (1234 << 2) | 3) + struct.pack("<H", 2)) +
    cell(0x0205, 3, 0, 15, b"\x01\x00") + cell(0x0205, 3, 1, 15, b"\x17\x01")
)
second = cell(0x00FD, 4, 2, 15, struct.pack("<I", 0))
write("formats.xls", compound_file(workbook(
    [("Formats", cells), ("Split", second)], formats=formats,
    xf_formats=(164, 165, 166, 167, 14), sst_split=("ب" * 20 + "x", "x" * 19))))

# excel95-1256.xls: Excel 5.0/95 (BIFF5) in the Windows-1256 code page, stream "Book"; a 1904
# date system.
label = lambda row, col, text: cell(0x0204, row, col, 15,
                                    struct.pack("<H", len(text.encode("cp1256"))) +
                                    text.encode("cp1256"))
cells = label(0, 0, "کد") + label(0, 1, "نام کالا") + number(1, 0, 1) + label(1, 1, "شير") + \
    number(2, 0, 0, 16)
write("excel95-1256.xls", compound_file(workbook(
    [("برگه", cells)], biff8=False, codepage=1256, xf_formats=(0, 14), datemode=1),
    name="BOOK"))

# protected.xls: a FILEPASS record in the globals.
write("protected.xls", compound_file(workbook(
    [("S", number(0, 0, 1))], extra_globals=record(0x002F, b"\x01\x00" + b"\0" * 52))))

# excel4.xls: an Excel 4.0 worksheet, a bare stream of records.
write("excel4.xls", record(0x0409, struct.pack("<HHH", 0, 0x0010, 0)) + record(0x000A))

# long-cell.xls: a cell of 32,768 characters on sheet "Long", row 3, column B.
text = "a" * 32768
body = struct.pack("<HB", len(text), 0) + text.encode("latin-1")
parts = [body[:8224 - 6]] + [body[i:i + 8223] for i in range(8224 - 6, len(body), 8223)]
cells = record(0x0204, struct.pack("<HHH", 2, 1, 15) + parts[0])
for p in parts[1:]:
    cells += record(0x003C, b"\0" + p)
write("long-cell.xls", compound_file(workbook([("Long", cells)])))

# huge-sst.xls: a table of shared strings that says it holds 25 million.
globals_sst = record(0x00FC, struct.pack("<II", 25000000, 25000000) + unicode_string("a"))
write("huge-sst.xls", compound_file(workbook([("S", b"")], extra_globals=globals_sst)))
