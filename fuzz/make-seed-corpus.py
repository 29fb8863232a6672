#!/usr/bin/env python3
"""Writes the hand-made seed inputs of fuzz/corpus/<target>/ (small files, committed).
Inputs that the fuzzers find worth keeping are added beside them under their own names."""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(HERE, target, name), "wb") as f:
        f.write(data)


def dds(width, height, pf_flags=0x41, fourcc=0, bits=32,
        masks=(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000), pitch=None, pixels=None):
    flags = 0x1007 | (0x8 if pitch is not None else 0)
    header = struct.pack("<4sIIIIIII44x", b"DDS ", 124, flags, height, width,
                         pitch if pitch is not None else 0, 0, 0)
    header += struct.pack("<IIII4I", 32, pf_flags, fourcc, bits, *masks)
    header += struct.pack("<IIII4x", 0x1000, 0, 0, 0)
    assert len(header) == 128, len(header)
    row = (pitch if pitch is not None else width * 4)
    if pixels is None:
        pixels = bytes((x * 37 + 11) & 0xFF for x in range(row * height))
    return header + pixels


def png(width, height):
    raw = b"".join(b"\x00" + b"".join(bytes([x * 40 & 255, y * 60 & 255, 128, 200]) for x in range(width))
                   for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = b"".join(b"".join(bytes([x * 50 & 255, y * 70 & 255, 90]) for x in range(width)).ljust(row, b"\0")
                      for y in range(height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def zip_bytes(entries, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, body in entries:
            z.writestr(name, body)
    return out.getvalue()


def main():
    # Button map: the default, reversed with a line end, short, long, non-digits, a NUL, blanks.
    for name, text in [("default", "0123456789"), ("reversed_newline", "9876543210\n"), ("short", "012"),
                       ("long", "01234567890123"), ("letters", "ab#\x7f\x80\xff9876"), ("nul", "98\x007654321"),
                       ("leading_blanks", "  \t5555555555"), ("empty", ""), ("two_words", "01 23456789")]:
        put("button_map", name, text)

    # Packs: a normal pack, a stored pack, a numbered sound, folders, a cut one, junk.
    good = zip_bytes([("DataForWork/Grafics/Tools.dds", dds(4, 4)), ("Data/Sound/001_HIT.WAV", b"RIFF....WAVE"),
                      ("DataForWork/", b""), ("readme.txt", "stand-in")])
    put("pack", "good", good)
    put("pack", "stored", zip_bytes([("DATAFORWORK\\GRAFICS\\TOOLS.DDS", dds(2, 2))], zipfile.ZIP_STORED))
    put("pack", "two_numbered", zip_bytes([("Data/Sound/001_A.WAV", b"a"), ("Data/Sound/001_B.WAV", b"b")]))
    put("pack", "cut_short", good[: len(good) // 2])
    put("pack", "cut_tail", good[:-10])
    damaged = bytearray(good)
    damaged[40] ^= 0xFF
    put("pack", "damaged_body", bytes(damaged))
    put("pack", "empty_zip", zip_bytes([]))
    put("pack", "random", bytes((i * 131 + 7) & 0xFF for i in range(300)))

    # Textures: DDS with masks, by format number, with a pitch, cut, compressed; PNG; BMP.
    put("texture", "dds_argb", dds(4, 3))
    put("texture", "dds_fourcc21", dds(2, 2, pf_flags=0x4, fourcc=21, bits=0, masks=(0, 0, 0, 0)))
    put("texture", "dds_fourcc22", dds(2, 2, pf_flags=0x4, fourcc=22, bits=0, masks=(0, 0, 0, 0)))
    put("texture", "dds_dxt1", dds(4, 4, pf_flags=0x4, fourcc=0x31545844, bits=0, masks=(0, 0, 0, 0), pixels=b"\0" * 8))
    put("texture", "dds_pitch", dds(3, 2, pitch=16))
    put("texture", "dds_odd_masks", dds(2, 2, pf_flags=0x40, masks=(0x3FF00000, 0x000FFC00, 0x000003FF, 0)))
    put("texture", "dds_cut", dds(8, 8)[:200])
    put("texture", "png", png(3, 2))
    put("texture", "bmp", bmp(3, 2))
    put("texture", "jpeg_magic_only", b"\xff\xd8\xff\xe0" + b"\0" * 16)

    # Settings: the documented example, every key, bad values, odd sections.
    put("config", "example", "[display]  windowed=1  scale=2  vsync=0\n[sound]    enabled=1  volume=255\n"
        "[font]     path=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf\n")
    put("config", "automation", "[automation]\nheadless=1\nfast=1 ; comment\ninput=in.txt\ntrace=t.txt\n"
        "sprites=yes\nquit_after=600\nclock_start=4294967000\nscreenshot=1,20, 300\n"
        "fault=lost@300x5 notreset@400 resetfail@401,formatfail@9 devicereset@12\n")
    put("config", "bad", "windowed=1\n[DISPLAY]\nscale=99\nscale=-1\nvolume\n=3\n[nope]\na=b\n[sound\n"
        "[automation]\nquit_after=0\nclock_start=-5\nfault=lost@x lost@1x0 weird@3\nscreenshot=1,,2\n")
    put("config", "crlf", "[display]\r\nwindowed=0\r\n[font]\r\npath = /a path/with blanks.ttf \r\n")

    # Input scripts: the documented example, every token, bad lines, comments.
    put("input_script", "example", "120: b8\n121:\n400: right b3\n")
    put("input_script", "tokens", "1: b0 b1 b2 b3 b4 b5 b6 b7 b8 b9 left up\n2: x=-1000 y=1000 F1\n3: right right\n"
        "4: x=500 down\n2147483647: f1\n")
    put("input_script", "bad", "0: b1\n-3: b2\nabc\n5 b3\n6: b10\n7: x=2000\n8: x=\n9: bb\n 10 : b1 # held\n"
        "2147483648: b1\n10: b2\n")
    put("input_script", "crlf_tabs", "# a script\r\n\t5:\tb8\r\n6:\r\n")


if __name__ == "__main__":
    main()
