#!/usr/bin/env python3
"""Prints the loops of the include graph of src/: files (a header with its sources as one unit)
and folders that reach each other through includes, so a tangle shows before it grows; and the
longest files and function bodies, so a file or function that outgrows its job shows too.

    python3 tools/include_graph.py [--root src] [--largest N]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(root):
    """Every header and source file under root, as a path."""
    for folder, _, names in os.walk(root):
        for n in names:
            if n.endswith((".h", ".cpp")):
                yield os.path.join(folder, n)


def units(root):
    """Maps each unit (path under root without extension) to the units its files include."""
    files = list(sources(root))
    known = {os.path.relpath(f, root) for f in files}
    graph = {}
    for path in files:
        rel = os.path.relpath(path, root)
        unit = os.path.splitext(rel)[0]
        graph.setdefault(unit, set())
        with open(path, encoding="utf-8") as f:
            for target in INCLUDE.findall(f.read()):
                local = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                hit = target if target in known else local if local in known else None
                if hit and os.path.splitext(hit)[0] != unit:
                    graph[unit].add(os.path.splitext(hit)[0])
    return graph


def loops(graph):
    """Strongly connected components with more than one member (Tarjan, iterative)."""
    index, low, stack, on_stack, found, counter = {}, {}, [], set(), [], [0]
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    if len(component) > 1:
                        found.append(sorted(component))
            elif child not in index:
                index[child] = low[child] = counter[0]
                counter[0] += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph.get(child, ())))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return sorted(found, key=len, reverse=True)


def folder_of(unit):
    parts = unit.split("/")
    return "/".join(parts[:2]) if parts[0] == "platform" and len(parts) > 2 else parts[0]


def folders(graph):
    result = {}
    for unit, targets in graph.items():
        result.setdefault(folder_of(unit), set()).update(
            folder_of(t) for t in targets if folder_of(t) != folder_of(unit))
    return result


def largest_files(root, count):
    sizes = []
    for path in sources(root):
        with open(path, encoding="utf-8") as f:
            sizes.append((sum(1 for _ in f), os.path.relpath(path, root)))
    return sorted(sizes, reverse=True)[:count]


CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
NOT_FUNCTIONS = ("namespace", "class", "struct", "enum", "union", "extern", "if", "for", "while",
                 "switch", "catch", "do", "else", "return")


def blank(match):
    """Comments and literals emptied but their line breaks kept, so braces in them do not count."""
    return re.sub(r"[^\n]", " ", match.group(0))


def functions(text):
    """(lines, name) of each outermost function body of a source: a brace after a closing
    parenthesis that is not a control statement, outside any other function body."""
    code = CODE.sub(blank, text)
    found, scopes, start = [], [], 0  # scopes: True for a function body
    for i, ch in enumerate(code):
        if ch in ";}":
            if ch == "}" and scopes:
                opened, line, name = scopes.pop()
                if opened == "function":
                    found.append((code.count("\n", line, i) + 1, name))
            start = i + 1
        elif ch == "{":
            head = " ".join(code[start:i].split())
            inside = any(kind == "function" for kind, _, _ in scopes)
            call = re.search(r"([~\w:]+)\s*\((?:[^()]|\([^()]*\))*\)[^()]*$", head)
            first = re.match(r"\w+", head)
            is_function = (not inside and call is not None and "=" not in head.split("(")[0]
                           and (first is None or first.group(0) not in NOT_FUNCTIONS))
            scopes.append(("function" if is_function else "block", i, call.group(1) if is_function else ""))
            start = i + 1
    return found


def largest_functions(root, count):
    sizes = []
    for path in sources(root):
        with open(path, encoding="utf-8") as f:
            for lines, name in functions(f.read()):
                sizes.append((lines, f"{os.path.relpath(path, root)}: {name}"))
    return sorted(sizes, reverse=True)[:count]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default="src")
    parser.add_argument("--largest", type=int, default=10, help="also list the N longest files")
    args = parser.parse_args()
    graph = units(args.root)
    file_loops = loops(graph)
    folder_loops = loops(folders(graph))
    print(f"units: {len(graph)}, include edges: {sum(len(t) for t in graph.values())}")
    print(f"file loops: {len(file_loops)}, files in them: {sum(len(c) for c in file_loops)}")
    for component in file_loops:
        print(f"  {len(component)}: {' '.join(component)}")
    print(f"folder loops: {len(folder_loops)}")
    for component in folder_loops:
        print(f"  {len(component)}: {' '.join(component)}")
    if args.largest:
        print("largest files (lines):")
        for lines, path in largest_files(args.root, args.largest):
            print(f"  {lines:5} {path}")
        print("largest functions (lines):")
        for lines, where in largest_functions(args.root, args.largest):
            print(f"  {lines:5} {where}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
