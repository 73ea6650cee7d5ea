#!/usr/bin/env python3
"""Checks which way the folders of src/ depend on each other.

    tools/depcheck.py [SRC]        (SRC: the source folder, src/ beside tools/ by default)

Prints one line per fault and exits with 1 when there is any, 0 otherwise. Run by CTest.

What it holds the sources to:
  - each folder includes only the layers below it: core nothing of ours, data only core,
    widgets only core and data; a subsystem (every other folder but app) the three of them,
    itself and the core part of another subsystem, never another subsystem's windows (what its
    sources.cmake lists in SYTOMIR_GUI_SOURCES); app anything; nobody includes app;
  - a core part (SYTOMIR_CORE_SOURCES) includes no window header, since the core library is
    built without QtWidgets;
  - no circle among the folders;
  - a window's generated ui_X.h is included only by its own X.h or X.cpp;
  - Designer's generated controls stay private: no m_ui or Ui:: member outside a private
    section.

A new folder under src/ is a subsystem without a word here; a new shared layer below the
subsystems is one line in LAYERS.
"""

import os
import re
import sys
from pathlib import Path

# Folders with a fixed place, and the folders each may include besides itself. Every other
# folder is a subsystem; app sits on top of everything.
LAYERS = {
    "core": set(),
    "data": {"core"},
    "widgets": {"core", "data"},
}
TOP = "app"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_LIST = re.compile(r"list\s*\(\s*APPEND\s+(SYTOMIR_CORE_SOURCES|SYTOMIR_GUI_SOURCES)([^)]*)\)")
HEADER = (".h", ".hpp")
CODE = (".h", ".hpp", ".cpp")


class Tree:
    """The sources under one folder: who is where, and which headers are windows."""

    def __init__(self, src):
        self.src = Path(src)
        self.folders = sorted(p.name for p in self.src.iterdir() if p.is_dir())
        self.files = {}  # relative path -> folder
        self.where = {}  # header file name -> folder
        self.gui = set()  # relative paths listed as window sources
        self.core = set()  # relative paths listed as core sources
        for folder in self.folders:
            for path in sorted((self.src / folder).rglob("*")):
                if path.suffix in CODE:
                    rel = path.relative_to(self.src).as_posix()
                    self.files[rel] = folder
                    if path.suffix in HEADER:
                        self.where.setdefault(path.name, folder)
            for cmake in sorted((self.src / folder).glob("*.cmake")):
                for kind, items in SOURCE_LIST.findall(cmake.read_text(encoding="utf-8")):
                    target = self.gui if kind == "SYTOMIR_GUI_SOURCES" else self.core
                    target.update(items.split())

    def allowed(self, folder, other):
        if other == folder:
            return True
        if other == TOP:
            return False
        if folder == TOP:
            return True
        if folder in LAYERS:
            return other in LAYERS[folder]
        return True  # a subsystem: the layers, and other subsystems as far as their core parts

    def window_header(self, name):
        folder = self.where.get(name)
        return folder is not None and f"{folder}/{name}" in self.gui

    def check(self):
        faults = []
        edges = {}
        for rel, folder in self.files.items():
            text = (self.src / rel).read_text(encoding="utf-8", errors="replace")
            stem = Path(rel).stem
            for name in INCLUDE.findall(text):
                base = os.path.basename(name)
                if base.startswith("ui_") and base.endswith(".h"):
                    window = base[3:-2]
                    if stem != window or not (self.src / folder / f"{window}.ui").exists():
                        faults.append(f"{rel}: includes {base}, the generated controls of "
                                      f"another window")
                    continue
                other = self.where.get(base)
                if other is None:
                    continue  # Qt, the system, generated headers
                if other != folder:
                    edges.setdefault(folder, set()).add(other)
                if not self.allowed(folder, other):
                    faults.append(f"{rel}: {folder} includes {other}/{base}")
                elif (other != folder and folder not in LAYERS and folder != TOP
                      and other not in LAYERS and self.window_header(base)):
                    faults.append(f"{rel}: includes {other}/{base}, a window of another "
                                  f"subsystem")
                if rel in self.core and self.window_header(base):
                    faults.append(f"{rel}: a core part includes the window header "
                                  f"{other}/{base}")
            if Path(rel).suffix in HEADER:
                faults += [f"{rel}:{line}: {what}" for line, what in PublicControls(text)]
        faults += [f"circle among folders: {' -> '.join(c)}" for c in Circles(edges)]
        return faults


def PublicControls(text):
    """Lines of a header that declare generated controls outside a private section."""
    found = []
    stack = []  # access in force for each open brace; None for braces that are no class
    pending = None
    for number, line in enumerate(text.splitlines(), 1):
        code = line.split("//", 1)[0]
        head = re.match(r"\s*(class|struct)\s+\w+[^;]*$", code)
        if head:
            pending = "private" if head.group(1) == "class" else "public"
        access = re.match(r"\s*(public|protected|private)\s*(slots|Q_SLOTS)?\s*:", code)
        if access and stack and stack[-1] is not None:
            stack[-1] = access.group(1)
            continue
        # What the line says directly in a class body, without the inline bodies it opens.
        shown = ""
        for ch in code:
            if ch == "{":
                stack.append(pending)
                pending = None
            elif ch == "}" and stack:
                stack.pop()
            elif stack and stack[-1] not in (None, "private"):
                shown += ch
        if re.search(r"\bm_ui\b|\bUi::", shown):
            found.append((number, "generated controls outside the private section"))
    return found


def Circles(edges):
    """Every circle among the folders, each once, from its smallest folder on."""
    circles = set()

    def walk(start, node, path):
        for nxt in sorted(edges.get(node, ())):
            if nxt == start:
                circles.add(tuple(path + [start]))
            elif nxt > start and nxt not in path:
                walk(start, nxt, path + [nxt])

    for start in sorted(edges):
        walk(start, start, [start])
    return sorted(circles)


def main(argv):
    src = argv[1] if len(argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    faults = Tree(src).check()
    for fault in faults:
        print(fault)
    print(f"{len(faults)} dependency faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
