"""What the Python counterparts of the PDF benchmarks share: Persian text prepared with
arabic-reshaper and python-bidi, and the font search of the program's own look-ups."""

import os

import arabic_reshaper
from bidi.algorithm import get_display

FONT_FOLDERS = ["/usr/share/fonts", "/usr/local/share/fonts"]


def prepare_text(value):
    if value is None:
        return ""
    return get_display(arabic_reshaper.reshape(str(value)))


def find_font(candidates):
    """The first candidate found in the font folders (names without case, subfolders searched,
    earlier folders first), as the C++ look-up finds it; None when none is there."""
    found = {}
    for folder in FONT_FOLDERS:
        for root, _dirs, files in os.walk(folder):
            for name in sorted(files):
                found.setdefault(name.lower(), os.path.join(root, name))
    for candidate in candidates:
        if candidate.lower() in found:
            return found[candidate.lower()]
    return None
