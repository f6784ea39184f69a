"""The car, parked nose south inside the garage, waiting for its front wheels,
its petrol and its key."""
from kit.parts import collider, mesh, obj, shade, surface

# old red paint, dull and rusting at the sills
BODY = surface("#5a1a18", "metal", color2="#3a1c0c", gloss=0.7, wear=0.6)
GLASS = "#101820"
BODY_PARTS = [([1.8, 0.6, 4.2], [0, 0.65, 0], BODY),
              ([1.6, 0.55, 2.0], [0, 1.22, 0.2], shade(BODY, 0.85)),
              ([1.56, 0.45, 0.04], [0, 1.22, -0.82], GLASS),
              ([1.56, 0.4, 0.04], [0, 1.22, 1.21], GLASS),
              ([0.04, 0.4, 1.7], [-0.81, 1.22, 0.2], GLASS),
              ([0.04, 0.4, 1.7], [0.81, 1.22, 0.2], GLASS),
              ([1.7, 0.15, 0.1], [0, 0.5, -2.12], "#2a2a2a"),
              ([0.3, 0.14, 0.04], [-0.6, 0.78, -2.11], "#e8e0b0"),
              ([0.3, 0.14, 0.04], [0.6, 0.78, -2.11], "#e8e0b0"),
              ([0.3, 0.12, 0.04], [-0.6, 0.78, 2.11], "#801010"),
              ([0.3, 0.12, 0.04], [0.6, 0.78, 2.11], "#801010")]


def wheel():
    return [mesh([0.62, 0.24, 0.62], "#111111", shape="cylinder", rotation=[0, 0, 90]),
            mesh([0.34, 0.26, 0.34], "#7a7a7a", shape="cylinder", rotation=[0, 0, 90])]


def axle_stub(name, x):
    """Where a front wheel belongs, seen while it is off."""
    return obj(name, [x, 0.31, -1.35], [mesh([0.1, 0.12, 0.1], "#3a3a3a", shape="cylinder", rotation=[0, 0, 90])])


def car():
    return obj("NormalCar1", [17.0, 0.05, 4.6],
               [mesh(p[0], p[2], offset=p[1]) for p in BODY_PARTS] +
               [collider([1.8, 1.5, 4.2], center=[0, 0.75, 0], nav="obstacle")],
               scripts={"ActionCar": {}},
               children=[obj("NormalCar1_FrontLeftWheel", [-0.92, 0.31, -1.35], wheel()),
                         obj("NormalCar1_FrontRightWheel", [0.92, 0.31, -1.35], wheel()),
                         obj("RearLeftWheel", [-0.92, 0.31, 1.35], wheel()),
                         obj("RearRightWheel", [0.92, 0.31, 1.35], wheel()),
                         axle_stub("AxleLeft", -0.86),
                         axle_stub("AxleRight", 0.86),
                         obj("CarJack", [0, -0.05, -1.35], [mesh([0.5, 0.2, 0.3], "#8a6a10", offset=[0, 0.1, 0])])])
