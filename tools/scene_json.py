"""Shared helpers for the scene and prefab generators: JSON output and the
building blocks of scene objects (objects, materials, mesh renderers, parts).

Each generator writes vectors its own way (rounded, or as floats), so the
helpers that write positions take a `vector` function; bind it once per script
with functools.partial. Only the standard library is used.
"""

import json
import os


def dump(v, ind=0, width=120):
    """Compact JSON: a value stays on one line when it fits."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + ind <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    if isinstance(v, list):
        pad = " " * (ind + 2)
        return "[\n" + ",\n".join(pad + dump(x, ind + 2) for x in v) + "\n" + " " * ind + "]"
    pad = " " * (ind + 1)
    lines, cur = [], ""
    for k, x in v.items():
        piece = json.dumps(k) + ": " + dump(x, ind + 1)
        if "\n" in piece or len(piece) + ind + 1 > width:
            if cur:
                lines.append(cur)
                cur = ""
            lines.append(piece)
        elif not cur:
            cur = piece
        elif len(cur) + 2 + len(piece) + ind + 1 <= width:
            cur += ", " + piece
        else:
            lines.append(cur)
            cur = piece
    if cur:
        lines.append(cur)
    return "{" + (",\n" + pad).join(lines) + "}"


def write_json(path, value, formatter=dump):
    """Writes `value` to `path` as JSON laid out by `formatter`, making the folder if needed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(formatter(value) + "\n")


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, vector=list, **keys):
    """A scene object; the extra keys (tag, layer, ...) follow its name."""
    o = {"name": name}
    o.update(keys)
    if position is not None:
        o["position"] = vector(position)
    if rotation is not None:
        o["rotation"] = vector(rotation)
    if scale is not None:
        o["scale"] = vector(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def paint(color=None, shader=None, texture=None, texture_scale=None):
    """A material; the additive shader takes its colour as a tint."""
    m = {}
    if shader:
        m["shader"] = shader
    if texture:
        m["texture"] = texture
    if texture_scale:
        m["textureScale"] = list(texture_scale)
    if color:
        m["_TintColor" if shader == "additive" else "_Color"] = list(color)
    return m


def renderer(mesh, material, shadows=True):
    r = {"type": "MeshRenderer", "mesh": mesh, "material": material}
    if not shadows:
        r["castShadows"] = False
    return r


def part(name, mesh, position, scale, material, rotation=None, shadows=True, children=None, vector=list):
    """An object that shows one mesh."""
    return obj(name, position, rotation, scale, [renderer(mesh, material, shadows)], children, vector=vector)
