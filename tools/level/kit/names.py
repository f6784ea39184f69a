"""The names a level hands to the code.

A level lists the object names and paths that code looks up in it, and the
tags of its markers. `check` finds each one in the scene the way the engine
would, inside placed templates too, and `header` writes them as the
constants of a C++ header beside the scene: code that uses a name the level
no longer has then fails to compile instead of failing a run.
"""
import json
import os
import re

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")


class LevelError(Exception):
    pass


class Node:
    def __init__(self, name, tag, children):
        self.name, self.tag, self.children = name, tag, children

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


def expand(desc, resources, placing=()):
    """The tree of names and tags a scene object becomes when loaded: a
    template's own tree, renamed and retagged by the object placing it, with
    the placement's children after the template's. (An override changes no
    name.)"""
    if "template" in desc:
        path = desc["template"]
        if path in placing:
            raise LevelError(f"the template \"{path}\" includes itself")
        file = os.path.join(resources, path + ".json")
        try:
            with open(file) as f:
                base = json.load(f)
        except (OSError, ValueError) as e:
            raise LevelError(f"the template \"{path}\" ({file}): {e}") from None
        node = expand(base, resources, placing + (path,))
    else:
        node = Node(None, None, [])
    node.name = desc.get("name", node.name)
    node.tag = desc.get("tag", node.tag)
    node.children = node.children + [expand(c, resources, placing) for c in desc.get("children", [])]
    return node


def finds(roots, name_or_path):
    """Whether the engine's find would find it: a plain name anywhere, a path
    "A/B/C" from a root object A down."""
    parts = name_or_path.split("/")
    if len(parts) == 1:
        return any(n.name == name_or_path for r in roots for n in r.walk())
    level = [r for r in roots if r.name == parts[0]]
    for part in parts[1:]:
        level = [c for n in level for c in n.children if c.name == part]
    return bool(level)


def identifier(name_or_path):
    """The constant's name: the path with "/" as "_"."""
    ident = name_or_path.replace("/", "_")
    if not IDENTIFIER.match(ident):
        raise LevelError(f"\"{name_or_path}\" makes no C++ name")
    return ident


def check(scene, names, tags, resources):
    """Raises LevelError naming the first name or tag the scene lacks."""
    roots = [expand(o, resources) for o in scene["objects"]]
    for kind, listed in (("name", names), ("tag", tags)):
        seen = set()
        for n in listed:
            ident = identifier(n)
            if ident in seen:
                raise LevelError(f"the {kind} \"{n}\" is listed twice (or clashes with another as {ident})")
            seen.add(ident)
    for n in names:
        if not finds(roots, n):
            raise LevelError(f"no object \"{n}\" in the level")
    used = {node.tag for r in roots for node in r.walk()}
    for t in tags:
        if t not in used:
            raise LevelError(f"no object tagged \"{t}\" in the level")


def header(level, names, tags):
    """The C++ header: one constant per name, in `hh::level::<level>`, and one
    per tag in its `tags` namespace."""
    space = f"hh::level::{level}"
    lines = [
        f"// The names that code looks up in the level \"{level}\", one constant each:",
        "// a name the level loses leaves this file, and code using it no longer",
        "// compiles. Written with the scene by tools/level/make_level.py; do not edit.",
        "#pragma once",
        "",
        f"namespace {space} {{",
        "",
    ]
    lines += [f"inline constexpr char {identifier(n)}[] = \"{n}\";" for n in sorted(names, key=identifier)]
    if tags:
        lines += ["", "namespace tags {", ""]
        lines += [f"inline constexpr char {identifier(t)}[] = \"{t}\";" for t in sorted(tags)]
        lines += ["", "}  // namespace tags"]
    lines += ["", f"}}  // namespace {space}", ""]
    return "\n".join(lines)
