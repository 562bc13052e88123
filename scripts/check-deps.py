#!/usr/bin/env python3
"""Checks the libraries' declared links against the sources.

Fails when a source includes a header of a library that its target does not link (directly, or
through a library it links publicly), and when the declared links between the project's libraries
form a cycle, and when folders of app/ include one another, two of them or a longer ring (each folder
of app/ is a layer: what several of them share lives below them, in app/ui/ or app/services/). Targets
are read from the corvana_library, corvana_test and corvana_benchmark calls in the CMakeLists.txt
files; a folder belongs to the nearest folder above it that declares a target.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
CALL = re.compile(r"\b(corvana_library|corvana_test|corvana_benchmark|add_library|add_executable|"
                  r"target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
KEYWORDS = {"EXCLUDE", "PUBLIC_DEPS", "PRIVATE_DEPS", "LIBS", "STATIC", "PUBLIC", "PRIVATE", "INTERFACE"}


def tracked_files():
    out = subprocess.run(["git", "ls-files"], cwd=ROOT, capture_output=True, text=True, check=True)
    return [line for line in out.stdout.splitlines() if line]


def read_targets(files):
    folder_target = {}   # folder -> target
    file_target = {}     # a program's own source -> the program
    public = {}          # target -> publicly linked targets
    private = {}         # target -> privately linked targets
    for path in files:
        if os.path.basename(path) != "CMakeLists.txt":
            continue
        folder = os.path.dirname(path)
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        for kind, body in CALL.findall(text):
            words = body.split()
            if not words:
                continue
            target, section = words[0], None
            pub, priv = set(), set()
            if kind == "target_link_libraries":
                if target in public:
                    for word in words[1:]:
                        if word in ("PUBLIC", "INTERFACE"):
                            section = public[target]
                        elif word == "PRIVATE":
                            section = private[target]
                        elif section is not None:
                            section.add(word)
                continue
            if kind == "add_executable":
                for word in words[1:]:
                    file_target[os.path.normpath(os.path.join(folder, word))] = target
                public[target], private[target] = set(), set()
                continue
            for word in words[1:]:
                if word in KEYWORDS:
                    section = word
                elif section == "PUBLIC_DEPS":
                    pub.add(word)
                elif section in ("PRIVATE_DEPS", "LIBS"):
                    priv.add(word)
            if kind == "add_library" and "INTERFACE" not in words and target == "corvana_testsupport":
                pub = {"GTest::gtest"}
            if kind == "corvana_test":
                priv.add("corvana_testsupport")
            folder_target.setdefault(folder, target)
            public[target] = pub
            private[target] = priv
    return folder_target, file_target, public, private


def owner(path, folder_target, file_target):
    if path in file_target:
        return file_target[path]
    folder = os.path.dirname(path)
    while True:
        if folder in folder_target:
            return folder_target[folder]
        if not folder:
            return None
        folder = os.path.dirname(folder)


def find_cycle(graph):
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in graph:
                continue
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def folder_rings(includes):
    """The rings of app/ folders that include one another, each as its folders and one ring through them.

    `includes` maps a source's path to the paths it includes; only app/<folder>/... on both sides counts.
    The folders that reach one another through includes form one group (a strongly connected component of
    the folder graph); for each group of two or more this gives its folders, sorted, and the shortest ring
    from the first of them, as (folder, next folder, a source of the folder, the header of the next folder it
    includes) steps: the first such include, by path, names each step.
    """
    first = {}
    for path, included_paths in sorted(includes.items()):
        parts = path.split("/")
        if len(parts) < 3 or parts[0] != "app":
            continue
        for included in included_paths:
            target = included.split("/")
            if len(target) < 3 or target[0] != "app" or target[1] == parts[1]:
                continue
            first.setdefault((parts[1], target[1]), (path, included))
    graph = {}
    for a, b in first:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())

    # Tarjan's algorithm, without recursion: the folders are few, but a deep chain should not matter.
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = len(index)
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    rings = []
    for group in sorted(groups):
        members, start = set(group), group[0]
        # Breadth first inside the group: the shortest way back to `start`.
        came_from, frontier, end = {start: None}, [start], None
        while frontier and end is None:
            following = []
            for node in frontier:
                for nxt in sorted(graph[node] & members):
                    if nxt == start:
                        end = node
                        break
                    if nxt not in came_from:
                        came_from[nxt] = node
                        following.append(nxt)
                if end is not None:
                    break
            frontier = following
        path = [end]
        while came_from[path[-1]] is not None:
            path.append(came_from[path[-1]])
        path.reverse()
        steps = [(a, b) + first[(a, b)] for a, b in zip(path, path[1:] + [start])]
        rings.append((group, steps))
    return rings


def main():
    files = tracked_files()
    folder_target, file_target, public, private = read_targets(files)
    graph = {t: public[t] | private[t] for t in public}
    errors = []

    cycle = find_cycle(graph)
    if cycle:
        errors.append("declared links form a cycle: " + " -> ".join(cycle))

    def reachable(target):
        # What a target may include: itself, what it links, and what those link publicly.
        seen, todo = {target}, list(graph.get(target, ()))
        while todo:
            t = todo.pop()
            if t in seen:
                continue
            seen.add(t)
            todo.extend(public.get(t, ()))
        return seen

    allowed = {t: reachable(t) for t in graph}
    includes = {}
    for path in files:
        if not path.endswith((".h", ".cpp")):
            continue
        source_target = owner(path, folder_target, file_target)
        if source_target is None:
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            text = f.read()
        includes[path] = INCLUDE.findall(text)
        for included in includes[path]:
            if "/" not in included or not os.path.exists(os.path.join(ROOT, included)):
                continue
            header_target = owner(included, folder_target, file_target)
            if header_target is None or header_target in allowed[source_target]:
                continue
            errors.append(f"{path}: includes {included} of {header_target}, "
                          f"which {source_target} does not link")

    for group, steps in folder_rings(includes):
        ring = "; ".join(f"{path} includes {included}" for _, _, path, included in steps)
        errors.append(f"the folders {', '.join('app/' + g for g in group)} include one another; "
                      f"a ring of them: {' -> '.join(a for a, *_ in steps)} -> {steps[0][0]}: {ring}")

    for error in errors:
        print(f"check-deps: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
