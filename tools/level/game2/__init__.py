"""Chapter 2's level "game2": the yard behind the house with the shed and the
kennel, the riverbank with the jetty, the boathouse and the pump house, and
the ledge with the electrified door and the bridge over the ravine.
`build()` returns the scene; `names.NAMES` and `names.TAGS` are what the code
looks up in it."""
from game2 import cliff, hiding, riverbank, shed, yard
from game2.items import items, markers
from game2.names import NAMES, TAGS
from game2.people import opening, people, zones
from kit.outdoors import hud
from kit.parts import group, obj

# Moonlight, and a fog the colour of the night sky that swallows the far bank.
SETTINGS = {"clearColor": "#0a1220", "ambient": "#262c3a", "fog": {"color": "#0e1626", "start": 14, "end": 62}}

# Over the HUD while the opening flies: nothing to touch, bars top and bottom.
PANEL_BLOCK = {
    "name": "PanelBlock",
    "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                    "position": [0, 0], "size": [0, 0]},
                   {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True}],
    "children": [
        {"name": "BarTop", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                           "position": [0, 0], "size": [0, 72]},
                                          {"type": "Image", "color": "#000000", "raycastTarget": False}]},
        {"name": "BarBottom", "components": [{"type": "Rect", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                              "pivot": [0.5, 1], "position": [0, 0], "size": [0, 72]},
                                             {"type": "Image", "color": "#000000", "raycastTarget": False}]},
    ],
}


def sky():
    """The moon, low over the river, and its light."""
    return [
        obj("Moon", [0, 30, 0], [{"type": "Light", "kind": "directional", "color": "#5a6a90", "intensity": 0.55}],
            rot=[32, 120, 0]),
        obj("MoonDisc", [-190.0, 48.0, -150.0], [
            {"type": "Mesh", "shape": "sphere", "size": [9, 9, 9], "color": "#000000", "emissive": "#c8d0e0",
             "unlit": True}]),
    ]


def build():
    return {
        "settings": SETTINGS,
        "objects": hud([PANEL_BLOCK]) + sky() + [
            group("Yard", yard.grounds() + yard.contents() + hiding.cabinets()),
            group("Shed", shed.shell() + shed.contents()),
            group("Riverbank", riverbank.grounds() + riverbank.contents()),
            group("Rock", cliff.contents()),
            group("Items", items()),
            group("Markers", markers()),
            group("Zones", zones()),
        ] + opening() + people(),
    }


__all__ = ["build", "NAMES", "TAGS"]
