#!/usr/bin/env python3
"""Checks the #include lines of the source tree against the layering of the game.

  include_rules.py ROOT platform-headers
      fails when a file outside src/platform/ (and the platform's own tests) includes an
      SDL, GL, SQLite, curl or Emscripten header: only the platform touches the outside.
  include_rules.py ROOT library-line LIB...
      LIB... is the line of libraries, lowest first (platform ads state ...). Fails on an
      include cycle between the libraries of src/ and on any include of a library later in
      the line, which CMake does not link.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
OUTSIDE = re.compile(r'^(SDL[^/]*\.h|SDL2/|GL/|GLES\d?/|EGL/|KHR/|sqlite3\.h|sqlite3ext\.h|curl/|emscripten[./])')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')


def sources(root, folder):
    base = os.path.join(root, folder)
    for directory, _, files in os.walk(base):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root).replace(os.sep, '/'), path


def includes(path):
    with open(path, encoding='utf-8', errors='replace') as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def platform_headers(root):
    faults = []
    for folder in ('src', 'tools', 'tests', 'bench'):
        for rel, path in sources(root, folder):
            if rel.startswith(('src/platform/', 'tests/platform/')) or rel in ('bench/store_bench.cpp', 'bench/gl_floor.cpp'):
                continue  # the platform, its tests, and the plain baselines of the store and window benchmarks
            for number, header in includes(path):
                if OUTSIDE.match(header):
                    faults.append(f'{rel}:{number}: includes <{header}>; only src/platform/ may')
    return faults


def library_edges(root, line):
    """{(from, to): first 'file:line' seen} for includes between libraries of the line."""
    edges = {}
    for lib in line:
        for rel, path in sources(root, os.path.join('src', lib)):
            for number, header in includes(path):
                target = header.split('/')[0]
                if target in line and target != lib:
                    edges.setdefault((lib, target), f'{rel}:{number} includes "{header}"')
    return edges


def find_cycle(edges):
    graph = {}
    for a, b in edges:
        graph.setdefault(a, []).append(b)
    state = {}
    stack = []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for nxt in sorted(graph.get(node, [])):
            if state.get(nxt) == 'open':
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def library_line(root, line):
    edges = library_edges(root, line)
    faults = []
    cycle = find_cycle(edges)
    if cycle:
        faults.append('include cycle: ' + ' -> '.join(cycle))
        faults += [f'  {edges[(a, b)]}' for a, b in zip(cycle, cycle[1:])]
    rank = {lib: i for i, lib in enumerate(line)}
    for (a, b), where in sorted(edges.items()):
        if rank[b] > rank[a]:
            faults.append(f'{where}: {a} is built before {b} and does not link it')
    return faults


def main(argv):
    if len(argv) < 3 or argv[2] not in ('platform-headers', 'library-line'):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    faults = platform_headers(root) if argv[2] == 'platform-headers' else library_line(root, argv[3:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
