#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds docs/architecture.md against the tree: every folder under src/ (and
every folder of a group folder, one that holds no code of its own) is named in
the map's layer table, and every library links only what its row's "May use"
column allows. Usage: check_architecture_map.py SOURCE_DIR LIBRARY_LINKS"""

import re
import sys
from pathlib import Path

CODE = {".cpp", ".h"}


def folders(src):
    """Folders the map must name, and the group folders among them."""
    named, groups = [], []
    for top in sorted(p for p in src.iterdir() if p.is_dir()):
        if any(f.suffix in CODE for f in top.iterdir() if f.is_file()):
            named.append(top.name)
        else:
            groups.append(top.name)
            named += [f"{top.name}/{p.name}" for p in sorted(top.iterdir()) if p.is_dir()]
    return named, groups


def names(cell):
    return [n.strip().rstrip("/*").rstrip("/") for n in re.findall(r"`([^`]+)`", cell)]


def layer_rows(map_text):
    """(folders of the row, folders it may use) for each row of the layer table."""
    rows, in_table = [], False
    for line in map_text.splitlines():
        if line.startswith("| Folder |"):
            in_table = True
            continue
        if in_table and not line.startswith("|"):
            break
        if in_table and not line.startswith("|--"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) == 3:
                rows.append((names(cells[0]), names(cells[2])))
    return rows


def within(folder, entry):
    return folder == entry or folder.startswith(entry + "/")


def main():
    root, links_file = Path(sys.argv[1]), Path(sys.argv[2])
    rows = layer_rows((root / "docs/architecture.md").read_text(encoding="utf-8"))
    if not rows:
        sys.exit("docs/architecture.md: no layer table (a line starting '| Folder |')")
    row_of = {f: i for i, (fs, _) in enumerate(rows) for f in fs}
    faults = []

    named, groups = folders(root / "src")
    faults += [f"src/{f} is not named in the map's layer table" for f in named if f not in row_of]

    def row_for(folder):
        while folder and folder not in row_of:
            folder = folder.rpartition("/")[0]
        return row_of.get(folder)

    libraries = {}
    for line in links_file.read_text().splitlines():
        target, folder, *linked = line.split()
        libraries[target] = (folder, linked)
    for target, (folder, linked) in sorted(libraries.items()):
        row = row_for(folder)
        if row is None:
            faults.append(f"{target} (src/{folder}) has no row in the map")
            continue
        for dep in linked:
            if dep not in libraries:
                continue
            dep_folder = libraries[dep][0]
            if row_for(dep_folder) == row or any(within(dep_folder, e) for e in rows[row][1]):
                continue
            faults.append(f"{target} (src/{folder}) links {dep} (src/{dep_folder}), "
                          f"which its row's 'May use' does not allow")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"architecture map: {len(named)} folders named, {len(libraries)} libraries' links allowed")


if __name__ == "__main__":
    main()
