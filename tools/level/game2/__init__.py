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
from kit.sound import room_tone

# Moonlight, and a fog the colour of the night sky that swallows the far bank
# (of that colour exactly: what it swallows whole is not drawn at all).
SETTINGS = {"clearColor": "#101a2c", "ambient": "#353d52", "fog": {"color": "#101a2c", "start": 18, "end": 75}}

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
        obj("Moon", [0, 30, 0], [{"type": "Light", "kind": "directional", "color": "#8090c0", "intensity": 0.75}],
            rot=[35, 125, 0]),
        # near enough for the fog to leave a glow of it, over the river to the north-west
        obj("MoonDisc", [-142.0, 34.0, -62.0], [
            {"type": "Mesh", "shape": "sphere", "size": [7, 7, 7], "color": "#000000", "emissive": "#ffffff",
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
            # the night all round: rain and wind
            group("Sound", [room_tone("ToneOutside", "Loops/yardTone", [0, 0, 0], volume=0.35)]),
        ] + opening() + people(),
    }


__all__ = ["build", "NAMES", "TAGS"]
