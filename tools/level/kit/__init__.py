"""The pieces every level is built from: objects and their parts (`parts`),
walls, floors and stairs (`building`), furniture, lamps, signs, zones,
markers, items and doors (`furnishing`), and the names a level hands to the
code (`names`). A level is a package beside this one whose `build()` returns
its scene."""
