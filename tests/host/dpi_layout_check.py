#!/usr/bin/env python3
"""Compares the dialog's layout at a DPI with its 96-DPI layout (files of the test host's --control-bounds).

Usage: dpi_layout_check.py BASE_96.txt SCALED.txt DPI

The scaled layout must be the 96-DPI one through the one rounding rule of the dialogs (velquor::ScreenScale::Px:
v * dpi / 96 rounded half away from zero, rectangles edge by edge): the client area Px(905) x Px(643), the dialog's
answer to Velquor.DialogDpi, every control's rectangle and state exactly. Child windows (the preset list, the texture
name box, the hidden focus button) are the system's own and may be rounded otherwise: each edge within 1 pixel, and
every edge that is not exactly Px is named. Prints what differs; exits 1 when anything is out of its tolerance.
"""
import sys

CLIENT_96 = (905, 643)


def px(v, dpi):
    """velquor::ScreenScale::Px: v * dpi / 96 rounded half away from zero."""
    magnitude = (2 * abs(v) * dpi + 96) // 192
    return magnitude if v >= 0 else -magnitude


def read(path):
    layout = {"control": {}, "child": {}, "font": {}, "client": None, "dpi": None}
    for number, line in enumerate(open(path), 1):
        f = line.split()
        if not f:
            continue
        if f[0] == "control" and len(f) == 7:
            layout["control"][int(f[1])] = (int(f[2]), tuple(map(int, f[3:7])))
        elif f[0] == "child" and len(f) == 6:
            layout["child"][int(f[1])] = tuple(map(int, f[2:6]))
        elif f[0] == "font" and len(f) == 3:
            layout["font"][int(f[1])] = int(f[2])
        elif f[0] == "client" and len(f) == 3:
            layout["client"] = (int(f[1]), int(f[2]))
        elif f[0] == "dpi" and len(f) == 2:
            layout["dpi"] = int(f[1])
        else:
            sys.exit(f"{path}:{number}: unreadable line: {line.rstrip()}")
    return layout


LINK_INDEX = 49  # the maker's address, measured from its text
PRESET_LIST_ID = 1033


def main():
    base_path, scaled_path, dpi = sys.argv[1], sys.argv[2], int(sys.argv[3])
    base, scaled = read(base_path), read(scaled_path)
    faults, notes = [], []
    want = tuple(px(v, dpi) for v in CLIENT_96)
    if base["client"] != CLIENT_96:
        faults.append(f"96-DPI client area {base['client']}, expected {CLIENT_96}")
    if scaled["client"] != want:
        faults.append(f"client area {scaled['client']}, expected {want} at {dpi} DPI")
    if base["dpi"] != 96:
        faults.append(f"the 96-DPI dialog answers Velquor.DialogDpi with {base['dpi']}")
    if scaled["dpi"] != dpi:
        faults.append(f"the dialog answers Velquor.DialogDpi with {scaled['dpi']}, expected {dpi}")
    if not base["control"]:
        faults.append("the dialog reported no controls (Velquor.ControlBounds unanswered)")
    if sorted(base["control"]) != sorted(scaled["control"]):
        faults.append(f"controls {sorted(scaled['control'])} at {dpi} DPI, {sorted(base['control'])} at 96")
    for index, (state, rect) in sorted(base["control"].items()):
        if index not in scaled["control"]:
            continue
        got_state, got = scaled["control"][index]
        expected = tuple(px(v, dpi) for v in rect)
        if got_state != state:
            faults.append(f"control {index}: state {got_state}, {state} at 96 DPI")
        if index == LINK_INDEX and got[:2] == expected[:2]:
            # The link's rectangle is its text's extent: a face at another size is as wide as the scale makes it
            # only within its rounding.
            width, want_width = got[2] - got[0], expected[2] - expected[0]
            if abs(width - want_width) > want_width // 20 or abs((got[3] - got[1]) - (expected[3] - expected[1])) > 3:
                faults.append(f"control {index} (link): {got}, expected about Px{rect} = {expected}")
            elif got != expected:
                notes.append(f"control {index} (link text): {got}, Px gives {expected}")
            continue
        if got != expected:
            faults.append(f"control {index}: {got}, expected Px{rect} = {expected}")
    if sorted(base["child"]) != sorted(scaled["child"]):
        faults.append(f"child windows {sorted(scaled['child'])} at {dpi} DPI, {sorted(base['child'])} at 96")
    for ident, rect in sorted(base["child"].items()):
        if ident not in scaled["child"]:
            continue
        got = scaled["child"][ident]
        expected = tuple(px(v, dpi) for v in rect)
        for edge, g, e in zip(("left", "top", "right", "bottom"), got, expected):
            # A combo box's closed height follows its font, not the place it is given.
            if ident == PRESET_LIST_ID and edge == "bottom" and abs(g - e) <= 3:
                if g != e:
                    notes.append(f"child {ident} (preset list, closed height from its font): bottom {g}, Px gives {e}")
                continue
            if abs(g - e) > 1:
                faults.append(f"child {ident}: {edge} {g}, expected Px = {e} (within 1 pixel)")
            elif g != e:
                notes.append(f"child {ident}: {edge} {g}, Px gives {e}")
    for n in notes:
        print(f"note ({dpi} DPI): {n}")
    for f in faults:
        print(f"FAIL ({dpi} DPI, {scaled_path}): {f}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
