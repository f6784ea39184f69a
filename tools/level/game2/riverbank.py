"""Beyond the dark-key gate: the riverbank, the river with the mist on it and
the jetty where the boat is moored, the boathouse (green key) with the nails,
and the pump house, whose door is rusted shut: the way in is the ventilation
shaft, crawled through from outside. Inside is the power cable of the
electrified door up on the ledge, and the paddle."""
from game2.frame import (CLIFF_X, CONCRETE, DARKWOOD, GRASS_DARK, LEDGE, METAL, PLANK, RX0, RZ1, WATER, YZ1)
from kit.building import wall
from kit.furnishing import door, furniture, lamp, sign, trigger
from kit.outdoors import fence, ground, mist, pole, rock, tree, water, wire
from kit.parts import block, collider, mesh, obj, placed, shade

JETTY_Z0, JETTY_Z1 = -81.2, -78.8
JETTY_X0 = -136.0
JETTY_TOP = 0.2
# the boathouse
BX0, BX1, BZ0, BZ1 = -124.5, -118.5, -68.0, -62.0
# the pump house and the shaft into it
PX0, PX1, PZ0, PZ1 = -106.0, -99.0, -72.0, -66.0
PUMP_FLOOR = 0.1
SHAFT_X0 = -113.0  # the shaft's open end
SHAFT_Z = -69.0
SHAFT_W, SHAFT_H = 1.1, 1.05  # inside


def grounds():
    return [ground("RiverbankGround", RX0, CLIFF_X, YZ1, RZ1, GRASS_DARK)] + shore() + river() + [
        # the riverbank's far end: an old fence in the trees
        *fence("FenceRiverNorth", "x", RZ1, RX0, CLIFF_X, height=1.8, color="#2a2016"),
    ]


def shore():
    """The bank drops to the water at x -126; reeds and stones along it, and
    the jetty's way out over the water the only gap."""
    parts = [
        block("ShoreEdge", [RX0 - 0.6, -0.9, YZ1], [RX0, 0.0, RZ1], "#22200f", solid=False),
        # an unseen rail along the bank, so that nobody walks into the river
        obj("ShoreRailS", [RX0 - 0.15, 0, (YZ1 + JETTY_Z0) / 2],
            [collider([0.3, 1.4, JETTY_Z0 - YZ1], center=[0, 0.7, 0], nav="obstacle")]),
        obj("ShoreRailN", [RX0 - 0.15, 0, (JETTY_Z1 + RZ1) / 2],
            [collider([0.3, 1.4, RZ1 - JETTY_Z1], center=[0, 0.7, 0], nav="obstacle")]),
    ]
    # clumps of reeds, one mesh each: a thin tall box turned a little
    reeds = []
    for n, z in enumerate(range(int(YZ1) + 2, int(RZ1), 4)):
        if JETTY_Z0 - 1.5 < z < JETTY_Z1 + 1.5:
            continue
        h = 1.1 + 0.3 * ((n * 7) % 3)
        reeds.append(mesh([0.25, h, 0.9], shade("#3e4e24", 0.85 + 0.06 * (n % 4)), offset=[0, h / 2 - 0.3, z - YZ1],
                          rotation=[(n % 3 - 1) * 6, n * 37 % 60, 0]))
    parts.append(obj("Reeds", [RX0 - 0.2, 0, YZ1], reeds))
    parts += [rock("ShoreRock0", [RX0 + 1.0, 0, -90.0], [1.2, 0.7, 1.0], yaw=25),
              rock("ShoreRock1", [RX0 + 0.8, 0, -70.0], [1.6, 0.9, 1.2], yaw=-15)]
    return parts


def river():
    """Still, dark water from the far bank to this one, and the mist on it."""
    return [
        water("River", -175.0, RX0, -140.0, -40.0, WATER, color="#1a2c44", shine="#0c1a2c"),
        # the moon's light on the water, towards it
        obj("MoonPath", [-140.0, WATER + 0.03, -72.0], [
            mesh([30.0, 0.01, 3.0], "#000000", emissive="#2a3c58", rotation=[0, 70, 0], unlit=True),
            mesh([18.0, 0.01, 1.2], "#000000", emissive="#3a5070", rotation=[0, 70, 0], offset=[-2, 0.005, 1],
                 unlit=True)]),
        # the river's bed, and what a fall into the water does: back to the start
        block("RiverBed", [-150.0, -1.8, -110.0], [RX0, -1.6, -50.0], "#10141a", nav=None),
        trigger("RiverFall", [(-150.0 + RX0) / 2, -1.0, -80.0], [RX0 + 150.0, 1.2, 60.0],
                scripts={"game2MostDeathTtrigger": {}}),
        mist("RiverMist", -168.0, RX0 - 0.5, -132.0, -48.0, WATER + 0.1, layers=2, alpha=0.16),
        block("FarShore", [-185.0, -0.6, -150.0], [-168.0, 0.4, -30.0], "#121a0e", solid=False),
    ] + [tree(f"FarTree{n}", [-170.5 - (n % 2) * 3, 0.4, -134.0 + n * 8.5], height=6 + (n % 3), crown=4.0,
              pine=n % 2 == 0) for n in range(12)]


def jetty():
    """Planks on posts out over the water; the boat lies along its north side."""
    length = RX0 + 0.5 - JETTY_X0
    mid = (RX0 + 0.5 + JETTY_X0) / 2
    width = JETTY_Z1 - JETTY_Z0
    # the boards four to a mesh: seen from the yard the jetty is drawn whole
    planks = [mesh([1.24, 0.06, width], PLANK if i % 2 else shade(PLANK, 0.85),
                   offset=[-length / 2 + 0.65 + i * 1.3, -0.03, 0]) for i in range(int(length / 1.3))]
    posts = [mesh([0.18, 1.6, 0.18], DARKWOOD, shape="cylinder", offset=[x, -0.7, z])
             for x in (-length / 2 + 0.3, 0, length / 2 - 0.3) for z in (-width / 2, width / 2)]
    return [
        obj("Jetty", [mid, JETTY_TOP, (JETTY_Z0 + JETTY_Z1) / 2], planks + posts + [
            mesh([0.2, 0.35, 0.2], "#2a2016", offset=[-length / 2 + 0.3, 0.17, -width / 2 + 0.1]),
            mesh([0.2, 0.35, 0.2], "#2a2016", offset=[-length / 2 + 0.3, 0.17, width / 2 - 0.1]),
            collider([length, 0.1, width], center=[0, -0.05, 0], nav="walkable")]),
        # unseen rails: along the south side and round the end; on the north
        # side only past the boat, which is tapped over the edge
        obj("JettyRailS", [mid, JETTY_TOP, JETTY_Z0 - 0.1], [collider([length, 1.2, 0.2], center=[0, 0.6, 0],
                                                                      nav="obstacle")]),
        obj("JettyRailEnd", [JETTY_X0 - 0.1, JETTY_TOP, (JETTY_Z0 + JETTY_Z1) / 2],
            [collider([0.2, 1.2, width + 0.4], center=[0, 0.6, 0], nav="obstacle")]),
        obj("JettyRailN", [(JETTY_X0 + RX0) / 2 + 4.0, JETTY_TOP, JETTY_Z1 + 0.1],
            [collider([3.0, 1.2, 0.2], center=[0, 0.6, 0], nav="obstacle")]),
        obj("JettyRailNEnd", [JETTY_X0 + 0.6, JETTY_TOP, JETTY_Z1 + 0.1],
            [collider([1.2, 1.2, 0.2], center=[0, 0.6, 0], nav="obstacle")]),
        obj("JettyRope", [JETTY_X0 + 2.2, JETTY_TOP + 0.15, JETTY_Z1 - 0.1],
            [mesh([0.03, 0.03, 1.0], "#8a7a5a", rotation=[10, 30, 0], offset=[0.2, -0.05, 0.45])]),
        placed("Endings/Canoe", "Canoe", [JETTY_X0 + 4.6, WATER - 0.05, JETTY_Z1 + 0.75], [0, 90, 0]),
        obj("JettyLampPole", [RX0 + 0.8, 0, JETTY_Z0 - 0.6], [
            mesh([0.12, 3.2, 0.12], "#2a2a2a", shape="cylinder", offset=[0, 1.6, 0]),
            mesh([0.5, 0.06, 0.06], "#2a2a2a", offset=[-0.25, 3.15, 0]),
            collider([0.2, 3.2, 0.2], center=[0, 1.6, 0], nav="obstacle")]),
        lamp("LampJetty", [RX0 + 0.3, 2.95, JETTY_Z0 - 0.6], color="#c8d8ff", intensity=1.4, rng=11),
    ]


def boathouse():
    """A plank hut by the water, locked with the green key; the nails are on
    its shelf, and a cabinet stands against its back wall."""
    h = 2.8
    color = "#3e3428"
    parts = [block("BoathouseFloor", [BX0, 0, BZ0], [BX1, 0.08, BZ1], "#3a3026", nav="walkable")]
    parts += wall("BoathouseSouth", "x", BZ0, BX0 - 0.1, BX1 + 0.1, 0.08, h, color,
                  openings=[(-122.2, -120.9, 2.1)])
    parts += wall("BoathouseNorth", "x", BZ1, BX0 - 0.1, BX1 + 0.1, 0.08, h, color)
    parts += wall("BoathouseWest", "z", BX0, BZ0 + 0.1, BZ1 - 0.1, 0.08, h, color)
    parts += wall("BoathouseEast", "z", BX1, BZ0 + 0.1, BZ1 - 0.1, 0.08, h, color,
                  windows=[(-65.6, -64.4, 1.2, 1.9)])
    parts += [
        obj("BoathouseRoof", [(BX0 + BX1) / 2, h + 0.6, (BZ0 + BZ1) / 2], [
            mesh([BX1 - BX0 + 0.8, 0.1, 3.8], "#23201c", offset=[0, 0, -1.5], rotation=[-22, 0, 0]),
            mesh([BX1 - BX0 + 0.8, 0.1, 3.8], "#23201c", offset=[0, 0, 1.5], rotation=[22, 0, 0]),
            collider([BX1 - BX0, 0.2, BZ1 - BZ0], center=[0, -0.5, 0])]),
        door("DoorBoathouse", "Props/DoorLockedGreen", [-122.2, 0.08, BZ0], 0),
        sign("SignFishing", [-119.6, 1.75, BZ0 - 0.13], 180, 4, size=0.07, color="#e0d8c0"),
        obj("SignFishingBoard", [-119.6, 1.7, BZ0 - 0.12], [mesh([0.6, 0.4, 0.02], "#5a4630")]),
        furniture("BoathouseShelf", [-120.3, 0.08, BZ1 - 0.35], [([1.8, 0.04, 0.45], [0, 1.0, 0], PLANK),
                                                               ([1.8, 0.04, 0.45], [0, 0.4, 0], PLANK),
                                                               ([0.04, 1.1, 0.45], [-0.9, 0.55, 0], DARKWOOD),
                                                               ([0.04, 1.1, 0.45], [0.9, 0.55, 0], DARKWOOD),
                                                               ([0.5, 0.25, 0.3], [0.5, 0.55, 0], "#4a3a2a")],
                  solid=([1.8, 1.1, 0.45], [0, 0.55, 0])),
        obj("Gvozdi", [-120.8, 1.1, BZ1 - 0.35], [
            mesh([0.2, 0.08, 0.14], "#6a4a2a", offset=[0, 0.04, 0]),
            mesh([0.16, 0.04, 0.1], "#a0a4a8", offset=[0, 0.09, 0]),
            collider([0.3, 0.2, 0.3], center=[0, 0.06, 0])], scripts={"Gvozi": {}}),
        placed("Props/Cabinet", "CabinetBoathouse", [BX0 + 0.45, 0.08, -64.2], [0, 90, 0]),
        obj("Oars", [BX1 - 0.2, 0.08, BZ0 + 0.8], [
            mesh([0.05, 2.0, 0.05], "#7a5a3a", offset=[0, 1.0, 0], rotation=[0, 0, -10]),
            mesh([0.05, 2.0, 0.05], "#7a5a3a", offset=[0, 1.0, 0.3], rotation=[0, 0, -12]),
            mesh([0.03, 0.4, 0.18], "#6a4a2a", offset=[0.15, 0.25, 0]),
            mesh([0.03, 0.4, 0.18], "#6a4a2a", offset=[0.15, 0.25, 0.3])]),
        furniture("BoatUpturned", [-119.4, 0.08, -64.9], [([0.9, 0.4, 2.6], [0, 0.2, 0], "#4a3222"),
                                                          ([0.6, 0.3, 0.6], [0, 0.18, 1.4], "#4a3222", "box",
                                                           [0, 45, 0])],
                  solid=([0.9, 0.45, 3.0], [0, 0.22, 0.2])),
        # the code on the wall, as level start writes it (nothing here asks for it)
        obj("textcode", [BX0 + 0.13, 1.6, -66.4],
            [{"type": "Text3D", "text": "", "characterSize": 0.09, "color": "#a02820", "align": "center"}],
            rot=[0, 90, 0]),
    ]
    return parts


def pump_house():
    """Concrete, its door rusted shut; the shaft leaves its west wall low
    down and runs out over the grass to an open end."""
    h = 3.0
    parts = [block("PumpFloor", [PX0, 0, PZ0], [PX1, PUMP_FLOOR, PZ1], "#3a3a38", nav="walkable")]
    hole = (SHAFT_Z - SHAFT_W / 2, SHAFT_Z + SHAFT_W / 2, PUMP_FLOOR + SHAFT_H)
    parts += wall("PumpWest", "z", PX0, PZ0 + 0.1, PZ1 - 0.1, 0.0, h, CONCRETE, openings=[hole])
    parts += wall("PumpEast", "z", PX1, PZ0 + 0.1, PZ1 - 0.1, 0.0, h, CONCRETE)
    parts += wall("PumpSouth", "x", PZ0, PX0 - 0.1, PX1 + 0.1, 0.0, h, CONCRETE)
    parts += wall("PumpNorth", "x", PZ1, PX0 - 0.1, PX1 + 0.1, 0.0, h, CONCRETE,
                  windows=[(-103.2, -101.8, 2.1, 2.6)])
    parts += [
        block("PumpRoof", [PX0 - 0.3, h, PZ0 - 0.3], [PX1 + 0.3, h + 0.25, PZ1 + 0.3], "#2e2e2c", nav=None),
        # the door, rusted into its frame
        obj("PumpDoor", [-102.5, 0.0, PZ0 - 0.13], [mesh([1.1, 2.1, 0.06], "#5a3a22", offset=[0, 1.05, 0]),
                                                   mesh([0.5, 0.5, 0.02], "#d8b21c", offset=[0, 1.5, -0.04]),
                                                   mesh([0.1, 0.3, 0.02], "#111111", offset=[0, 1.5, -0.05],
                                                        rotation=[0, 0, 25]),
                                                   mesh([0.06, 0.06, 0.06], "#3a2a1a", offset=[0.4, 1.0, -0.05])]),
    ]
    return parts + shaft() + pump_room()


def shaft():
    """A square duct of sheet metal, too low to stand in: crouched, one crawls
    along it into the pump room. Inside it the crouch buttons go."""
    x0, x1 = SHAFT_X0, PX0 + 0.1
    length = x1 - x0
    mid = (x0 + x1) / 2
    z0, z1 = SHAFT_Z - SHAFT_W / 2, SHAFT_Z + SHAFT_W / 2
    top = PUMP_FLOOR + SHAFT_H
    parts = [
        block("ShaftFloor", [x0, 0, z0 - 0.1], [x1, PUMP_FLOOR, z1 + 0.1], METAL, nav="walkable"),
        block("ShaftSideS", [x0, 0, z0 - 0.1], [x1, top + 0.1, z0], METAL),
        block("ShaftSideN", [x0, 0, z1], [x1, top + 0.1, z1 + 0.1], METAL),
        block("ShaftTop", [x0, top, z0 - 0.1], [x1, top + 0.1, z1 + 0.1], shade(METAL, 1.1)),
        # seams round the duct, and the frame of its open end
        obj("ShaftSeams", [mid, 0, SHAFT_Z], [
            m for t in (-length / 2 + 0.05, length / 6) for m in (
                mesh([0.08, 0.05, SHAFT_W + 0.32], shade(METAL, 0.8), offset=[t, top + 0.13, 0]),
                mesh([0.08, top + 0.16, 0.05], shade(METAL, 0.8), offset=[t, (top + 0.16) / 2, -SHAFT_W / 2 - 0.14]),
                mesh([0.08, top + 0.16, 0.05], shade(METAL, 0.8), offset=[t, (top + 0.16) / 2, SHAFT_W / 2 + 0.14]),
                # and the same seams seen from inside
                mesh([0.05, 0.02, SHAFT_W], shade(METAL, 1.4), offset=[t, top - 0.01, 0]),
                mesh([0.05, top - PUMP_FLOOR, 0.02], shade(METAL, 1.4), offset=[t, (top + PUMP_FLOOR) / 2, -SHAFT_W / 2 + 0.01]),
                mesh([0.05, top - PUMP_FLOOR, 0.02], shade(METAL, 1.4), offset=[t, (top + PUMP_FLOOR) / 2, SHAFT_W / 2 - 0.01]))]),
        obj("ShaftMouth", [x0 - 0.05, 0, SHAFT_Z], [
            mesh([0.1, 0.12, SHAFT_W + 0.4], "#2a2c30", offset=[0, top + 0.12, 0]),
            mesh([0.1, top + 0.2, 0.12], "#2a2c30", offset=[0, (top + 0.2) / 2, -SHAFT_W / 2 - 0.16]),
            mesh([0.1, top + 0.2, 0.12], "#2a2c30", offset=[0, (top + 0.2) / 2, SHAFT_W / 2 + 0.16]),
            mesh([0.04, 0.5, 0.5], "#3a3c40", offset=[-0.4, 0.25, SHAFT_W / 2 + 0.5], rotation=[0, 30, 70])]),
        trigger("Shaft", [mid + 0.3, PUMP_FLOOR + 0.5, SHAFT_Z], [length - 0.9, 0.8, SHAFT_W - 0.1],
                scripts={"Ventilyaciya": {}}),
    ]
    # the Ventilyaciya zone keeps its mesh (it is no hint zone): make it the dark inside of the duct
    parts[-1]["components"][0] = mesh([length - 0.9, 0.02, SHAFT_W - 0.1], "#1c1e22", offset=[0, -0.39, 0])
    return parts


def pump_room():
    """The pump, its pipes, the power cable of the electrified door, the
    paddle; agents cannot crawl, so this is a safe place."""
    x0, x1, z0, z1 = PX0 + 0.1, PX1 - 0.1, PZ0 + 0.1, PZ1 - 0.1
    return [
        furniture("Pump", [-101.8, PUMP_FLOOR, -70.4], [
            ([1.2, 1.3, 1.2], [0, 0.65, 0], "#2e4a5a", "cylinder"),
            ([0.5, 0.5, 0.5], [0, 1.5, 0], "#24404e", "sphere"),
            ([0.2, 0.2, 1.6], [0, 0.4, 1.2], "#5a5e62", "cylinder", [90, 0, 0]),
            ([0.2, 2.4, 0.2], [0.9, 1.2, 0.0], "#5a5e62", "cylinder"),
            ([1.0, 0.2, 0.2], [0.45, 2.3, 0], "#5a5e62", "cylinder", [0, 0, 90])],
                  solid=([1.6, 1.5, 1.4], [0.1, 0.75, 0])),
        obj("FuseBoard", [x1 - 0.05, PUMP_FLOOR, -69.0], [mesh([0.1, 0.9, 0.8], "#3a3c40", offset=[0, 1.35, 0])]),
        placed("Props/PowerCable", "RedCabel", [x1 - 0.15, 1.2, -69.0], [0, -90, 0]),
        # its wires leave through the wall, towards the ledge
        obj("CableOut", [x1 - 0.1, 0, -69.0], [mesh([0.05, 0.05, 0.05], "#c0201a", offset=[0, 2.6, 0]),
                                               mesh([0.04, 1.0, 0.04], "#c0201a", offset=[0, 2.1, -0.05])]),
        placed("Endings/CanoePaddle", "gm_canoe_paddle", [-104.6, PUMP_FLOOR + 0.05, z1 - 0.6], [0, 95, 0]),
        trigger("HelpSafeZonaZone", [-104.2, PUMP_FLOOR + 1.0, -69.0], [1.6, 2.0, 3.0],
                scripts={"HelpSafeZona": {}}),
        trigger("HelpSafeZona2Zone", [-101.5, PUMP_FLOOR + 1.0, -67.2], [2.0, 2.0, 1.4],
                scripts={"HelpSafeZona2": {}}),
        lamp("LampPump", [-102.8, 2.6, -69.0], color="#e8f0c0", intensity=1.1, rng=6.5),
    ]


def wires():
    """The power line from the pump house up to the ledge: two poles and the
    cable sagging between them."""
    top_east = [CLIFF_X + 0.6, LEDGE + 0.9, -86.0]
    return [
        pole("PowerPole0", [-96.0, 0, -74.0], height=4.6),
        pole("PowerPole1", [-91.0, 0, -82.0], height=5.4),
        wire("Wire0", [PX1 + 0.05, 2.6, -69.0], [-96.0, 4.3, -74.0], sag=0.3),
        wire("Wire1", [-96.0, 4.3, -74.0], [-91.0, 5.1, -82.0], sag=0.45),
        wire("Wire2", [-91.0, 5.1, -82.0], top_east, sag=0.3),
    ]


def contents():
    return jetty() + boathouse() + pump_house() + wires() + [
        tree("BankTree0", [-116.0, 0, -62.0], height=6.0, crown=4.0, pine=True),
        tree("BankTree1", [-110.0, 0, -61.5], height=5.5, crown=3.5),
        tree("BankTree2", [-95.0, 0, -62.5], height=6.5, crown=4.0, pine=True),
        tree("BankTree3", [-113.0, 0, -90.0], height=5.0, crown=3.4),
        tree("BankTree4", [-92.0, 0, -66.0], height=5.0, crown=3.0),
        rock("BankRock0", [-107.0, 0, -83.0], [1.3, 0.8, 1.1], yaw=40),
        rock("BankRock1", [-90.0, 0, -94.0], [1.6, 1.1, 1.4], yaw=-10),
        furniture("Crates", [-98.3, 0, -75.0], [([0.8, 0.8, 0.8], [0, 0.4, 0], "#5a4630"),
                                                ([0.6, 0.6, 0.6], [0.1, 1.1, 0.05], "#4a3a28")],
                  solid=([0.8, 1.4, 0.8], [0, 0.7, 0]), yaw=15),
    ]
