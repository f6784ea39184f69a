"""Objects and the components they are made of, written in the scene format's
own key order.

Frame: y up, z forward (north), x right (east); angles in degrees.
"""


def r3(v):
    """A vector as scene data: floats to four places."""
    return [round(float(x), 4) for x in v]


class Surface(str):
    """A colour that also names what the surface is made of: it goes wherever
    a colour goes, and a mesh of it carries the material (the renderer's
    patterns: planks, wallpaper, tiles, brick, fabric, ...)."""

    def __new__(cls, color, pattern, **params):
        s = super().__new__(cls, color)
        s.material = {"pattern": pattern, **{k: (round(v, 4) if isinstance(v, float) else v)
                                              for k, v in params.items()}}
        return s


def surface(color, pattern, **params):
    return Surface(color, pattern, **params)


def unworn(color):
    """The same surface without dirt at its bottom (a wall's piece above a
    doorway: its bottom is no floor)."""
    m = getattr(color, "material", None)
    if not m or "wear" not in m:
        return color
    params = {k: v for k, v in m.items() if k not in ("pattern", "wear")}
    return Surface(str(color), m["pattern"], **params)


def shade(hex_color, f):
    """A "#rrggbb" colour with each channel scaled by `f`; a surface stays one."""
    v = [int(hex_color[i:i + 2], 16) for i in (1, 3, 5)]
    shaded = "#" + "".join(f"{max(0, min(255, int(c * f))):02x}" for c in v)
    m = getattr(hex_color, "material", None)
    if m:
        return Surface(shaded, m["pattern"], **{k: v for k, v in m.items() if k != "pattern"})
    return shaded


def mesh(size, color, offset=None, shape="box", rotation=None, emissive=None, unlit=False):
    m = {"type": "Mesh", "shape": shape, "size": r3(size),
         "color": str(color) if isinstance(color, Surface) else color}
    if getattr(color, "material", None):
        m["material"] = dict(color.material)
    if offset is not None:
        m["offset"] = r3(offset)
    if rotation is not None:
        m["rotation"] = r3(rotation)
    if emissive:
        m["emissive"] = emissive
    if unlit:
        m["unlit"] = True
    return m


def collider(size, center=None, nav=None, trigger=False):
    """A box collider; `nav` marks it "walkable" or an "obstacle" for the
    navigation bake."""
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if nav:
        c["nav"] = nav
    if trigger:
        c["isTrigger"] = True
    return c


def obj(name, pos=None, comps=None, rot=None, tag=None, scripts=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None:
        o["rotation"] = r3(rot)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if scripts:
        o["scripts"] = scripts
    return o


def group(name, children):
    """An empty object that holds a part of the level together."""
    return obj(name, children=children)


def placed(template, name=None, pos=None, rot=None, scale=None, scripts=None, children=None):
    """An object standing for a template (a resource path under
    assets/resources). Values are written as given: a placement's vectors are
    exact already."""
    o = {"template": template}
    for key, value in (("name", name), ("position", pos), ("rotation", rot), ("scale", scale),
                       ("scripts", scripts), ("children", children)):
        if value is not None:
            o[key] = value
    return o


def block(name, lo, hi, color, nav="obstacle", solid=True, **kw):
    """An axis-aligned box from corner lo to corner hi; `solid` ones collide
    and count for the navigation bake as `nav` says."""
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    comps = [mesh(size, color, **kw)]
    if solid:
        comps.append(collider(size, nav=nav))
    return obj(name, centre, comps)
