#!/usr/bin/env python3
"""Checks the save file layout with tools that share no code with the store: the standard
library's PBKDF2 and zlib, the openssl command line for AES-128-CBC and protoc --decode_raw.

It decodes a file the store wrote, and hands the store files built here (both offset limits,
foreign gzip header fields, an unknown field) that it must read and carry along on update.

usage: check_save_file.py <SaveFileTool> [openssl] [protoc]
"""
import gzip
import hashlib
import os
import subprocess
import sys
import tempfile
import zlib

TOOL = sys.argv[1]
OPENSSL = sys.argv[2] if len(sys.argv) > 2 else "openssl"
PROTOC = sys.argv[3] if len(sys.argv) > 3 else "protoc"
PASSWORD = "interopcheckpassword12345"


def varint(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def field(tag, payload):
    return bytes([tag]) + varint(len(payload)) + payload


def read_varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        value |= (byte & 0x7F) << shift
        at += 1
        if byte < 0x80:
            return value, at
        shift += 7


def fields(data):
    """(field number, wire type, value) of a message, length-delimited values as bytes."""
    at, out = 0, []
    while at < len(data):
        key, at = read_varint(data, at)
        number, wire = key >> 3, key & 7
        if wire == 0:
            value, at = read_varint(data, at)
        elif wire == 2:
            length, at = read_varint(data, at)
            value = data[at:at + length]
            assert len(value) == length, "a field runs past the end"
            at += length
        else:
            raise AssertionError(f"unexpected wire type {wire}")
        out.append((number, wire, value))
    return out


def derive(password, salt, offset):
    stream = hashlib.pbkdf2_hmac("sha1", password.encode("utf-8"), salt, 1000 + offset, 32)
    return stream[:16], stream[16:]  # IV first, key second


def aes(decrypt, key, iv, data):
    args = [OPENSSL, "enc", "-aes-128-cbc", "-K", key.hex(), "-iv", iv.hex(), "-d" if decrypt else "-e"]
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


def decode_raw(data):
    result = subprocess.run([PROTOC, "--decode_raw"], input=data, capture_output=True)
    assert result.returncode == 0, f"protoc cannot read the entry map: {result.stderr.decode()}"
    return result.stdout.decode()


def decode_file(data, password=PASSWORD):
    """The entries of a save file: {key: (typeInfo, data, unknown fields of SavedData)}."""
    assert data[0] == 0x0A and data[1] == 0x0C, f"header {data[:2].hex()}"
    salt, offset_bytes = data[2:10], data[10:14]
    offset = int.from_bytes(offset_bytes, "big", signed=True)
    assert -100 <= offset < 100, f"offset {offset}"
    assert data[14] == 0x12, f"15th byte {data[14]:#x}"
    length, at = read_varint(data, 15)
    cipher = data[at:]
    assert len(cipher) == length, "the cipher text is not the rest of the file"
    assert length > 0 and length % 16 == 0, f"cipher length {length}"
    iv, key = derive(password, salt, offset)
    compressed = aes(True, key, iv, cipher)
    assert compressed[:3] == b"\x1f\x8b\x08", "no gzip member"
    plain = zlib.decompress(compressed, 31)
    assert "1 {" in decode_raw(plain)
    entries = {}
    for number, wire, entry in fields(plain):
        assert (number, wire) == (1, 2), f"entry map field {number}"
        parts = {n: v for n, _, v in fields(entry)}
        saved = fields(parts[2])
        known = {n: v for n, _, v in saved if n in (1, 2)}
        unknown = [(n, v) for n, _, v in saved if n not in (1, 2)]
        entries[parts[1].decode()] = (known.get(1, b"").decode(), known.get(2, b""), unknown)
    return offset, entries


def build_file(entries, offset, password=PASSWORD, salt=None):
    """A save file made here: entries is {key: (typeInfo, data, extra SavedData bytes)}."""
    plain = b"".join(
        field(0x0A, field(0x0A, key.encode()) + field(0x12, field(0x0A, t.encode()) + field(0x12, d) + extra))
        for key, (t, d, extra) in entries.items())
    # Another level and a time stamp than the store writes: readers ignore the header fields.
    compressed = gzip.compress(plain, compresslevel=9, mtime=1_700_000_000)
    salt = salt or os.urandom(8)
    iv, key = derive(password, salt, offset)
    meta = salt + offset.to_bytes(4, "big", signed=True)
    return field(0x0A, meta) + field(0x12, aes(False, key, iv, compressed))


def tool(*args, expect=0):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True)
    assert result.returncode == expect, f"{args[0]} gave {result.returncode}: {result.stderr}"
    return result


def main():
    with tempfile.TemporaryDirectory() as folder:
        save = os.path.join(folder, "Player.savegame")

        # The store writes, this script reads.
        tool("write", folder, PASSWORD)
        _, entries = decode_file(open(save, "rb").read())
        expected = {
            "CurrentMapId": ("std.string, std", b'"map_1"'),
            "Count": ("std.int32, std", b"7"),
            "Flag": ("std.bool, std", b"true"),
            "Rate": ("std.double, std", b"0.25"),
            "Unlocked": ("std.vector[[std.string, std]], std", b'["stage_1","stage_2"]'),
            "Hires": ("std.map[[std.string, std],[std.map[[std.string, std],[std.int32, std]], std]], std",
                      b'{"stage_1":{"Production":2}}'),
        }
        assert {k: v[:2] for k, v in entries.items()} == expected, entries

        # This script writes, the store reads: both ends of the offset range and one inside.
        made = {
            "CurrentStageId": ("std.string, std", b'"stage_2"', b""),
            "Coins": ("std.int64, std", b"1234567890123", b""),
            # An unknown varint field 3 in the record: the store must keep it.
            "Unlocked": ("std.vector[[std.string, std]], std", b'["stage_3"]', b"\x18\x2a"),
        }
        for offset in (-100, 0, 99):
            with open(save, "wb") as out:
                out.write(build_file(made, offset))
            lines = tool("read", folder, PASSWORD, "CurrentStageId=std.string, std", "Coins=std.int64, std",
                         "Unlocked=std.vector[[std.string, std]], std").stdout.splitlines()
            assert lines == [
                'CurrentStageId\tstd.string, std\t"stage_2"',
                "Coins\tstd.int64, std\t1234567890123",
                'Unlocked\tstd.vector[[std.string, std]], std\t["stage_3"]',
            ], (offset, lines)

        # An update keeps what it did not touch, unknown fields included.
        tool("update", folder, PASSWORD)
        _, updated = decode_file(open(save, "rb").read())
        assert updated["Added"][:2] == ("std.string, std", b'"new"'), updated
        assert updated["Unlocked"] == ("std.vector[[std.string, std]], std", b'["stage_3"]', [(3, 42)]), updated
        assert updated["Coins"][:2] == ("std.int64, std", b"1234567890123")

        # Another password: a clear refusal, not a crash, and the file is still there.
        with open(save, "wb") as out:
            out.write(build_file(made, 5, password="someotherpassword00000000"))
        refused = tool("read", folder, PASSWORD, "Coins=std.int64, std", expect=2)
        assert "error:" in refused.stderr, refused.stderr
        assert os.path.exists(save)
    print("save file layout: both directions agree")


if __name__ == "__main__":
    main()
