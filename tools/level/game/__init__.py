"""Chapter 1's level "game": the house, its cellar, the yard and the garage
with the car. `build()` returns the scene; `names.NAMES` and `names.TAGS` are
what the code looks up in it."""
from game import cellar, garage, ground_floor, upper_floor, yard
from game.car import car
from game.doors import doors, keypad
from game.hud import flow
from game.items import items, markers
from game.names import NAMES, TAGS
from game.house import shell
from game.people import people
from game.sound import bed
from kit.parts import group

SETTINGS = {"clearColor": "#06080c", "ambient": "#2a2a34", "fog": {"color": "#06080c", "start": 8, "end": 40}}


def build():
    rooms = (ground_floor.rooms() + upper_floor.rooms() + cellar.contents() + yard.outdoors() + garage.guarded() +
             garage.clutter())
    return {
        "settings": SETTINGS,
        "objects": flow() + [
            group("House", shell()),
            group("Cellar", cellar.shell()),
            group("Yard", yard.ground()),
            group("Garage", garage.shell()),
            group("Doors", doors()),
            keypad(),
            group("Rooms", rooms),
            car(),
            group("Items", items()),
            group("Markers", markers()),
            group("Sound", bed()),
        ] + people(),
    }


__all__ = ["build", "NAMES", "TAGS"]
