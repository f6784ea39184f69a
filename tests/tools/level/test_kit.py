"""The level tool: finding the names a level hands to the code (inside
templates too), the header it writes, the --check of committed output, and
the geometry of cut walls and floors."""
import io
import json
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "level"))

import make_level  # noqa: E402
from kit.building import slab, wall  # noqa: E402
from kit.names import LevelError, check, header  # noqa: E402
from kit.parts import obj, placed  # noqa: E402


class Names(unittest.TestCase):
    def setUp(self):
        self.resources = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.resources)
        os.makedirs(os.path.join(self.resources, "Props"))
        with open(os.path.join(self.resources, "Props", "Lid.json"), "w") as f:
            json.dump({"name": "Lid", "children": [{"name": "Screw1"}, {"name": "Screw2", "tag": "Bolt"}]}, f)
        # the lid placed under another name, beside a marker
        self.scene = {"objects": [obj("Rooms", children=[placed("Props/Lid", "Krishka", [0, 0, 0])]),
                                  obj("Spot1", [1, 0, 0], tag="RedKey")]}

    def check(self, names=(), tags=()):
        check(self.scene, list(names), list(tags), self.resources)

    def test_finds_names_and_paths_inside_placed_templates(self):
        self.check(["Krishka", "Screw2", "Rooms/Krishka/Screw1", "Spot1"], ["RedKey", "Bolt"])

    def test_names_the_first_name_path_or_tag_the_level_lacks(self):
        cases = [(["Lid"], [], "no object \"Lid\""),  # the template's own name is replaced by the placement's
                 (["Krishka/Screw1"], [], "no object \"Krishka/Screw1\""),  # a path starts at a root
                 (["Rooms/Krishka/Screw3"], [], "no object \"Rooms/Krishka/Screw3\""),
                 ([], ["GreenKey"], "no object tagged \"GreenKey\""),
                 (["Spot1", "Spot1"], [], "listed twice"),
                 (["Rooms/Krishka", "Rooms_Krishka"], [], "clashes"),
                 (["Spot 1"], [], "makes no C++ name")]
        for names, tags, message in cases:
            with self.subTest(names=names, tags=tags):
                with self.assertRaises(LevelError) as e:
                    self.check(names, tags)
                self.assertIn(message, str(e.exception))

    def test_a_template_that_places_itself_is_an_error_not_a_hang(self):
        with open(os.path.join(self.resources, "Props", "Loop.json"), "w") as f:
            json.dump({"name": "Loop", "children": [{"template": "Props/Loop"}]}, f)
        self.scene["objects"].append(placed("Props/Loop", "L"))
        with self.assertRaises(LevelError) as e:
            self.check(["L"])
        self.assertIn("includes itself", str(e.exception))

    def test_header_has_one_constant_per_name_and_tag(self):
        text = header("game9", ["Rooms/Krishka/Screw1", "Spot1"], ["RedKey"])
        self.assertIn("namespace hh::level::game9 {", text)
        self.assertIn('inline constexpr char Rooms_Krishka_Screw1[] = "Rooms/Krishka/Screw1";', text)
        self.assertIn('inline constexpr char Spot1[] = "Spot1";', text)
        self.assertIn('inline constexpr char RedKey[] = "RedKey";', text.split("namespace tags {")[1])


class Check(unittest.TestCase):
    """--check passes on what the tool writes and fails on a hand edit."""

    def setUp(self):
        self.assets = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.assets)
        os.makedirs(os.path.join(self.assets, "scenes"))
        shutil.copytree(os.path.join(make_level.ASSETS, "resources"), os.path.join(self.assets, "resources"))

    def run_tool(self, *args):
        with redirect_stdout(io.StringIO()), redirect_stderr(io.StringIO()) as err:
            rc = make_level.main([*args, "--assets", self.assets])
        return rc, err.getvalue()

    def test_check_fails_on_a_hand_edited_or_missing_output(self):
        self.assertEqual(self.run_tool("game")[0], 0)
        self.assertEqual(self.run_tool("--check", "game")[0], 0)
        scene = os.path.join(self.assets, "scenes", "game.json")
        with open(scene) as f:
            text = f.read()
        with open(scene, "w") as f:
            f.write(text.replace('"gm_KeyRed"', '"gm_KeyRed2"', 1))
        rc, err = self.run_tool("--check", "game")
        self.assertEqual(rc, 1)
        self.assertIn("game.json differs", err)
        os.remove(os.path.join(self.assets, "scenes", "game.names.h"))
        rc, err = self.run_tool("--check", "game")
        self.assertEqual(rc, 1)
        self.assertIn("game.names.h cannot be read", err)


def extent(o, axis):
    """The span of a block along axis 0, 1 or 2."""
    size, centre = o["components"][0]["size"][axis], o["position"][axis]
    return centre - size / 2, centre + size / 2


class Geometry(unittest.TestCase):
    def test_a_wall_leaves_its_doorway_and_window_open_and_covers_the_rest(self):
        pieces = wall("W", "x", 0, 0, 10, 0, 3, "#000", openings=[(2, 3, 2)], windows=[(6, 8, 1, 2)])
        names = [p["name"] for p in pieces]
        self.assertEqual(names, ["W_0", "W_0top", "W_1", "W_1top", "W_1sill", "W_1glass", "W_end"])
        full = [extent(p, 0) for p in pieces if p["name"] in ("W_0", "W_1", "W_end")]
        self.assertEqual([tuple(round(v, 6) for v in s) for s in full], [(0, 2), (3, 6), (8, 10)])
        self.assertEqual(tuple(round(v, 6) for v in extent(pieces[1], 1)), (2, 3))  # over the doorway
        self.assertEqual(tuple(round(v, 6) for v in extent(pieces[4], 1)), (0, 1))  # under the window

    def test_a_slab_with_a_hole_covers_its_area_less_the_hole(self):
        strips = slab("F", 0, 10, 0, 8, 0.2, "#000", holes=[(2, 4, 3, 5)])
        area = sum((extent(s, 0)[1] - extent(s, 0)[0]) * (extent(s, 2)[1] - extent(s, 2)[0]) for s in strips)
        self.assertAlmostEqual(area, 10 * 8 - 2 * 2)
        for s in strips:  # nothing over the hole
            (x0, x1), (z0, z1) = extent(s, 0), extent(s, 2)
            self.assertFalse(x0 < 4 and x1 > 2 and z0 < 5 and z1 > 3, s["name"])


if __name__ == "__main__":
    unittest.main()
