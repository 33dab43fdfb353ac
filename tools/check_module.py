#!/usr/bin/env python3
"""Checks a built plug-in module from its PE headers themselves (no tool's text, whose form changes between binutils
versions): the expected format, a DLL, exporting ENTRYPOINT undecorated, and importing no DLL beyond those every
Windows has.

Usage: check_module.py FORMAT MODULE   (FORMAT: pei-i386 or pei-x86-64)
"""
import struct
import sys

FORMATS = {"pei-i386": (0x014C, 0x10B), "pei-x86-64": (0x8664, 0x20B)}
ALLOWED_IMPORTS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "comdlg32.dll",
                   "comctl32.dll", "msvcrt.dll", "ole32.dll", "shlwapi.dll"}
IMAGE_FILE_DLL = 0x2000
EXPORT_DIRECTORY, IMPORT_DIRECTORY = 0, 1


class PeError(Exception):
    pass


class PeImage:
    """The headers, sections and data directories of a PE file, read from its bytes."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("no MZ header")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        self.machine, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = self.u16(optional)
        if self.magic == 0x10B:
            count_at, directories = optional + 92, optional + 96
        elif self.magic == 0x20B:
            count_at, directories = optional + 108, optional + 112
        else:
            raise PeError("unknown optional header magic 0x%x" % self.magic)
        count = self.u32(count_at)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(min(count, 16))]
        table = optional + optional_size
        self.sections = []
        for i in range(sections):
            virtual_size, address, raw_size, raw_at = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((address, max(virtual_size, raw_size), raw_at, raw_size))

    def u16(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def u32(self, at):
        if at < 0 or at + 4 > len(self.data):
            raise PeError("read past the end of the file at %d" % at)
        return struct.unpack_from("<I", self.data, at)[0]

    def offset(self, rva):
        for address, size, raw_at, raw_size in self.sections:
            if address <= rva < address + size and rva - address < raw_size:
                return raw_at + rva - address
        raise PeError("address 0x%x lies in no section" % rva)

    def string(self, rva):
        at = self.offset(rva)
        end = self.data.find(b"\0", at)
        if end < 0:
            raise PeError("unterminated name at 0x%x" % rva)
        return self.data[at:end].decode("latin-1")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def export_names(self):
        rva, size = self.directory(EXPORT_DIRECTORY)
        if not rva or not size:
            return []
        at = self.offset(rva)
        count, names = self.u32(at + 24), self.u32(at + 32)
        return [self.string(self.u32(self.offset(names) + 4 * i)) for i in range(count)]

    def import_names(self):
        rva, size = self.directory(IMPORT_DIRECTORY)
        if not rva or not size:
            return []
        at, names = self.offset(rva), []
        while True:
            descriptor = struct.unpack_from("<IIIII", self.data, at)
            if not any(descriptor):
                return names
            names.append(self.string(descriptor[3]))
            at += 20


def check(format_name, path):
    if format_name not in FORMATS:
        return "unknown format %s (one of %s)" % (format_name, ", ".join(FORMATS))
    with open(path, "rb") as f:
        image = PeImage(f.read())
    machine, magic = FORMATS[format_name]
    if (image.machine, image.magic) != (machine, magic):
        return "not %s: machine 0x%x, optional header 0x%x" % (format_name, image.machine, image.magic)
    if not image.characteristics & IMAGE_FILE_DLL:
        return "not a DLL"
    if "ENTRYPOINT" not in image.export_names():
        return "ENTRYPOINT is not exported undecorated (exports: %s)" % (", ".join(image.export_names()) or "none")
    unexpected = [name for name in image.import_names() if name.lower() not in ALLOWED_IMPORTS]
    if unexpected:
        return "unexpected DLL dependency: %s" % ", ".join(unexpected)
    return None


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    format_name, path = argv[1], argv[2]
    try:
        problem = check(format_name, path)
    except (OSError, PeError, struct.error) as error:
        problem = "cannot read %s: %s" % (path, error)
    if problem:
        print("%s: %s" % (path, problem), file=sys.stderr)
        return 1
    print("%s: %s DLL exporting ENTRYPOINT" % (path, format_name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
