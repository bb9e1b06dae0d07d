#!/usr/bin/env bash
# Writes the fuzz targets' seed corpora into fuzz/seeds/<target>/: small archives written by GNU tar in each
# of its formats, the hostile archives the reader's tests build, property lists of both flavours and colour
# archives, well-formed and hostile. The files are kept in the repository; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- tar: GNU tar, one small tree per format, with a long name, a link and a hard link.
mkdir -p tar_reader "$work/tree/Documents/sub"
printf 'hello\n' >"$work/tree/Documents/a.txt"
head -c 1300 /dev/zero | tr '\0' 'x' >"$work/tree/Documents/sub/b.txt"
: >"$work/tree/Documents/empty"
ln -s a.txt "$work/tree/Documents/link"
ln "$work/tree/Documents/a.txt" "$work/tree/Documents/hard"
long=$(printf 'n%.0s' {1..120})
printf 'long\n' >"$work/tree/Documents/sub/$long"
fixed=(--owner=0 --group=0 --numeric-owner --mtime=2020-01-01 --sort=name)
for format in v7 oldgnu gnu ustar posix; do
  pax=()
  [[ $format == posix ]] && pax=(--pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime)
  # v7 cannot hold the long name; it says so and writes the rest.
  tar --format="$format" "${fixed[@]}" "${pax[@]}" -C "$work/tree" -cf "tar_reader/gnu-$format.tar" Documents \
    2>/dev/null || true
done
tar --format=gnu "${fixed[@]}" -C "$work/tree" -cf tar_reader/gnu-one-file.tar Documents/a.txt

# ---- tar: hostile archives, built as the reader's tests build them.
python3 - <<'PY'
import os


def header(name, size, kind):
    block = bytearray(512)
    raw = name.encode("utf-8", "surrogateescape")[:99]
    block[0:len(raw)] = raw
    block[100:108] = b"0000777\0"
    block[108:116] = b"0000000\0"
    block[116:124] = b"0000000\0"
    block[124:136] = b"%011o\0" % size
    block[136:148] = b"%011o\0" % 0
    block[156] = ord(kind) if kind else 0
    block[148:156] = b" " * 8
    block[148:156] = b"%06o\0 " % sum(block)
    block[154:156] = b" \0"
    return bytes(block)


def archive(entries, end=True):
    out = b""
    for name, kind, data in entries:
        out += header(name, len(data), kind) + data + b"\0" * (-len(data) % 512)
    return out + (b"\0" * 1024 if end else b"")


def save(name, data):
    with open(os.path.join("tar_reader", name), "wb") as f:
        f.write(data)


save("plain-mixed.tar", archive([("top", "5", b""), ("top/a.txt", "0", b"a" * 513), ("a\\b", "0", b"backslash"),
                                 ("./dot", "", b"dot"), (".", "5", b""), ("deep/er/c.txt", "0", b"")]))
for i, refused in enumerate(["../x", "/etc/x", "a/../../x", "~/x", "   "]):
    save("refused-%d.tar" % i, archive([("before.txt", "0", b"kept"), (refused, "0", b"evil"),
                                        ("after.txt", "0", b"never")]))
save("no-end-blocks.tar", archive([("a.txt", "0", b"no end blocks")], end=False))
save("data-after-end.tar", archive([("first.txt", "0", b"1")]) + archive([("after-end.txt", "0", b"2")]))
save("name-not-text.tar", archive([("ok.txt", "0", b"ok"), ("\udcff\udcfe", "0", b"x"), ("later.txt", "0", b"y")]))
save("cut-inside-data.tar", archive([("cut.txt", "0", b"c" * 3000)], end=False)[:512 + 1000])
stepped = bytearray(archive([("link", "2", b""), ("longname", "L", b"n" * 700), ("pax", "x", b"30 path=whatever\n"),
                             ("wrong-sum.txt", "0", b"fine")]))
stepped[stepped.rfind(b"wrong-sum.txt") + 148] = ord("7")
save("stepped-over-and-wrong-sum.tar", bytes(stepped))
save("over-the-archive.tar", archive([("in.tar", "0", b"overwrite"), ("next.txt", "0", b"next")]))
save("file-then-folder.tar", archive([("taken", "5", b""), ("taken", "0", b"x"), ("f", "0", b"y"), ("f/g", "0", b"z")]))
size_blanks = bytearray(header("blanks.txt", 0, "0"))
size_blanks[124:136] = b"   5\0       "
save("size-with-blanks.tar", bytes(size_blanks) + b"12345" + b"\0" * 507 + b"\0" * 1024)
PY

# ---- entry names: the names above, one a file.
mkdir -p entry_name
i=0
for name in 'a/b.txt' '../x' '/etc/x' 'a/../../x' '~/x' '   ' 'a\b' './a' '.' 'a/./b//c/' $'a\nb' '..\\x' 'a/~/b'; do
  printf '%s' "$name" >"entry_name/name-$i"
  i=$((i + 1))
done

# ---- property lists and colour archives.
mkdir -p property_list color_archive
python3 - <<'PY'
import datetime
import plistlib

every = {"string": "é😀", "int": -5, "big": 2**63 - 1, "real": 2.5, "yes": True, "no": False,
         "date": datetime.datetime(2020, 1, 2, 3, 4, 5), "data": b"\0\1\2", "list": [1, "two", [3.0], {}],
         "nested": {"inner": {"deeper": []}}}


def save(folder, name, data):
    with open("%s/%s" % (folder, name), "wb") as f:
        f.write(data)


for flavour, fmt in (("xml", plistlib.FMT_XML), ("binary", plistlib.FMT_BINARY)):
    save("property_list", "every-kind.%s.plist" % flavour, plistlib.dumps(every, fmt=fmt))
    save("property_list", "array.%s.plist" % flavour, plistlib.dumps([1, "a", b"b"], fmt=fmt))
    save("property_list", "deep.%s.plist" % flavour, plistlib.dumps([[[[[[["deep"]]]]]]], fmt=fmt))
save("property_list", "entities.xml.plist",
     b'<?xml version="1.0"?>\n<!DOCTYPE plist [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>\n'
     b'<plist version="1.0"><string>&b;&b;</string></plist>\n')
save("property_list", "uid.binary.plist", plistlib.dumps({"root": plistlib.UID(1)}, fmt=plistlib.FMT_BINARY))


def binary(objects, top=0):
    """A binary list from encoded objects (one-byte references), for shapes plistlib cannot write."""
    body, offsets = b"bplist00", []
    for encoded in objects:
        offsets.append(len(body))
        body += encoded
    table = len(body)
    body += bytes(offsets)
    return body + bytes(6) + bytes([1, 1]) + b"".join(v.to_bytes(8, "big") for v in (len(objects), top, table))


# An array holding itself, and arrays sharing their one child ten times over: references without bound.
save("property_list", "self-reference.binary.plist", binary([bytes([0xA1, 0])]))
# A two-byte string holding U+0000 (the fuzzer's first finding: read, it could not be written back).
save("property_list", "nul-in-utf16-string.binary.plist",
     binary([bytes([0xA1, 1]), bytes([0x63, 0, 0x61, 0, 0, 0, 0x62])]))
# A date that is not a number (the second finding: read, it could not be written back).
save("property_list", "date-not-a-number.binary.plist", binary([bytes([0xA1, 1]), bytes([0x33, 0xFF, 0xC1, 0xDE, 0xCA, 0x92, 0x80, 0, 0])]))
save("property_list", "shared-objects.binary.plist",
     binary([bytes([0xAA]) + bytes([i + 1]) * 10 for i in range(8)] + [bytes([0x10, 7])]))


def color(components, text=None, space=2, count=4, extra=None):
    red, green, blue, alpha = components
    obj = {"NSColorSpace": space, "UIColorComponentCount": count, "UIRed": red, "UIGreen": green, "UIBlue": blue,
           "UIAlpha": alpha, "NSRGB": (text or " ".join(repr(c) for c in components)).encode(),
           "$class": plistlib.UID(2)}
    if extra:
        obj.update(extra)
    archive = {"$version": 100000, "$archiver": "NSKeyedArchiver", "$top": {"root": plistlib.UID(1)},
               "$objects": ["$null", obj, {"$classes": ["UIColor", "NSObject"], "$classname": "UIColor"}]}
    return plistlib.dumps(archive, fmt=plistlib.FMT_BINARY)


save("color_archive", "red.plist", color((1.0, 0.0, 0.0, 1.0)))
save("color_archive", "grey-half.plist", color((0.5, 0.5, 0.5, 0.5)))
save("color_archive", "text-only-differs.plist", color((0.25, 0.5, 0.75, 1.0), text="0.1 0.2 0.3 1"))
save("color_archive", "out-of-range.plist", color((2.0, -1.0, 0.0, 1.0)))
save("color_archive", "grey-space.plist", color((0.5, 0.5, 0.5, 1.0), space=3, count=2))
save("color_archive", "xml.plist", plistlib.dumps({"$version": 100000, "$archiver": "NSKeyedArchiver"}))
PY
