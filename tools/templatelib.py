"""Shared pieces of the template generators: object nodes in the template JSON layout."""


def r3(v):
    """Rounds a vector to millimetres so generated files stay small and stable."""
    return [round(float(x), 3) for x in v]


def obj(name, position=None, euler=None, scale=None, components=None, children=None, active=None, layer=None):
    """One object node; fields left as None are omitted so the engine defaults apply."""
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    t = {}
    if position is not None:
        t["position"] = r3(position)
    if euler is not None:
        t["euler"] = r3(euler)
    if scale is not None:
        t["scale"] = r3(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o
