#!/usr/bin/python3
"""Writes what the .xls reader must read from the public workbooks in ../shared/spreadsheets,
as read by an independent reader, Debian's python3-xlrd (1.2), under the import's own rules for
the text of numbers, dates, booleans and errors.

    /usr/bin/python3 tests/xls/make_expected.py ../shared/spreadsheets tests/xls/expected

One file per workbook: "== sheet name" before each sheet, then one line per row from row 1 to
the sheet's last row holding text, cells separated by tabs up to the sheet's last column
holding text (tab, newline, carriage return and backslash written as \\t \\n \\r \\\\).
The committed files are what the test compares with; the test itself needs no Python.
"""
import math
import os
import re
import sys

import xlrd

ERRORS = {0x00: "#NULL!", 0x07: "#DIV/0!", 0x0F: "#VALUE!", 0x17: "#REF!", 0x1D: "#NAME?",
          0x24: "#NUM!", 0x2A: "#N/A", 0x2B: "#GETTING_DATA"}


def number_text(value, pad=0):
    """Fifteen significant digits, no exponent unless extreme, no ".0", zero padding."""
    if not math.isfinite(value):
        return ""
    if value == 0:
        value = 0.0
    mantissa, exponent = ("%.14e" % abs(value)).split("e")
    exponent = int(exponent)
    digits = mantissa.replace(".", "").rstrip("0") or "0"
    if abs(exponent) > 20:
        text = "%.15g" % abs(value)
    else:
        point = exponent + 1
        if point <= 0:
            text = "0." + "0" * -point + digits
        elif point >= len(digits):
            text = digits + "0" * (point - len(digits))
        else:
            text = digits[:point] + "." + digits[point:]
    whole = text.find(".")
    whole = len(text) if whole < 0 else whole
    if "e" not in text and whole < min(pad, 64):
        text = "0" * (min(pad, 64) - whole) + text
    return "-" + text if value < 0 else text


def bare_code(code):
    """The first section without literals, escapes and brackets."""
    out, i = "", 0
    while i < len(code):
        c = code[i]
        if c == ";":
            break
        if c == '"':
            j = code.find('"', i + 1)
            i = len(code) if j < 0 else j
        elif c in "\\_*":
            i += 1
        elif c == "[":
            j = code.find("]", i + 1)
            i = len(code) if j < 0 else j
        else:
            out += c.lower()
        i += 1
    return out


def padding(code):
    bare = bare_code(code)
    if bare.strip() == "general":
        return 0
    whole = bare.split(".")[0].split("e")[0]
    return whole.count("0")


def date_text(serial, code, datemode):
    bare = re.sub(r"am/pm|a/p", " ", bare_code(code))
    has_time = bool(re.search(r"\[(h+|m+|s+)\]", code.lower())) or "h" in bare or "s" in bare
    has_date = "y" in bare or "d" in bare or ("m" in bare and "h" not in bare and "s" not in bare)
    if not (0 <= serial < 2958466):
        return number_text(serial)
    seconds = round(serial * 86400)
    if has_time and not has_date and re.search(r"\[(h+|m+|s+)\]", code.lower()):
        return "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)
    day, seconds = divmod(seconds, 86400)
    clock = "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)
    if datemode == 0 and day == 60:
        date = "1900-02-29"
    elif day == 0 and datemode == 0:
        date = "1899-12-31"
    else:
        y, m, d, _, _, _ = xlrd.xldate_as_tuple(day, datemode)
        date = "%04d-%02d-%02d" % (y, m, d)
    if has_date and has_time:
        return date + " " + clock
    return clock if has_time else date


def cell_text(book, sheet, r, c):
    cell = sheet.cell(r, c)
    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return ""
    if cell.ctype == xlrd.XL_CELL_TEXT:
        return cell.value
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return "TRUE" if cell.value else "FALSE"
    if cell.ctype == xlrd.XL_CELL_ERROR:
        return ERRORS.get(cell.value, "#ERR!")
    code = "General"
    if book.formatting_info:
        xf = book.xf_list[cell.xf_index]
        code = book.format_map[xf.format_key].format_str
    if cell.ctype == xlrd.XL_CELL_DATE:
        return date_text(cell.value, code, book.datemode)
    return number_text(cell.value, padding(code))


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def dump(path):
    try:
        book = xlrd.open_workbook(path, formatting_info=True)
    except NotImplementedError:
        book = xlrd.open_workbook(path)
    lines = []
    for sheet in book.sheets():
        lines.append("== " + sheet.name)
        rows = [[cell_text(book, sheet, r, c) for c in range(sheet.ncols)]
                for r in range(sheet.nrows)]
        while rows and not any(rows[-1]):
            rows.pop()
        width = max((max((i + 1 for i, t in enumerate(row) if t), default=0) for row in rows),
                    default=0)
        for row in rows:
            lines.append("\t".join(escape(t) for t in (row + [""] * width)[:width]))
    return "\n".join(lines) + "\n"


def main():
    source, target = sys.argv[1], sys.argv[2]
    os.makedirs(target, exist_ok=True)
    for name in sys.argv[3:]:
        with open(os.path.join(target, name + ".txt"), "w", encoding="utf-8") as out:
            out.write(dump(os.path.join(source, name)))


if __name__ == "__main__":
    main()
