"""The chapter's run-wide objects: the message table's holder, level start,
and the HUD canvas with its settings button."""
from kit.parts import obj, placed


def flow():
    return [obj("Texts", scripts={"VariblesGlobalText": {}}),
            obj("GameLoad", scripts={"GameLoad": {}}),
            placed("UI/Canvas", children=[{"name": "IcoSetup", "template": "UI/IcoSetup"}])]
