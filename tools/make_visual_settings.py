#!/usr/bin/env python3
"""Writes the stage looks and the manager figure settings into data/VisualSettings.

Every visualSettingsId of the stages gets a look (its product model and the piles, car and
carts sized for it); every setting named before the "/" of a manager's visualId, and the
"defaults" MANAGER_VISUAL_SETTING_ID, gets a figure setting whose textures are the names after
the "/" (with generated flat colours). Run from anywhere: paths are relative to this file.
"""
import colorsys
import glob
import hashlib
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
OUT = os.path.join(ROOT, "VisualSettings")

# Larger product models on the later maps: fewer fit in a pile or a car.
PILE = {"visual_map1": 24, "visual_map2": 20}
# The floors' back walls: warm in town, sea-green at the harbour, candy pink at the fair.
WALLS = {"visual_map1": "#F4A261", "visual_map2": "#7FC8C2", "visual_event_map1": "#F7A8C4"}


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write(rel, obj):
    full = os.path.join(OUT, rel + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(json.dumps(obj, indent=1, ensure_ascii=False) + "\n")
    return "VisualSettings/" + rel


def colour(name):
    # A stable hue per texture name; bright enough to tell figures apart.
    h = int(hashlib.sha1(name.encode()).hexdigest()[:8], 16) / 0xFFFFFFFF
    r, g, b = colorsys.hsv_to_rgb(h, 0.55, 0.9)
    return [round(r * 255), round(g * 255), round(b * 255), 255]


def stage_looks():
    ids = []
    for path in sorted(glob.glob(os.path.join(ROOT, "GameData", "Stages", "*.json"))):
        look = load(path).get("visualSettingsId")
        if look and look not in ids:
            ids.append(look)
    paths = []
    for look in ids:
        step = PILE.get(look, 16)
        paths.append(write("Stages/" + look, {
            "ProductModelPrefab": "Models/product_" + look,
            "StorageVisualSettings": {"StorageStep": step, "Offset": [0.28, 0.076, 0.22], "LayerSize": [2, 2],
                                      "DisplayCapacity": 10000, "MinStep": 1},
            "ProductionWorkerSettings": {"WalkSpeed": 1.0},
            "TransportWorkerSettings": {"CapacityStep": step, "Offset": [0.28, 0.076, 0.22], "LayerSize": [2, 2],
                                        "MinSendingTime": 0.2, "MinStep": 1},
            "WarehouseWorkerSettings": {"WalkSpeed": 1.2},
            "WallColor": WALLS.get(look, "#F4A261"),
        }))
    write("Stages/StageVisualSettingsDataAsset", {"data": paths})


def figures():
    settings = {}
    defaults = load(os.path.join(ROOT, "GameData", "Configs", "defaults.json"))
    keys, values = defaults.get("keys", []), defaults.get("values", [])
    default_id = dict(zip(keys, values)).get("MANAGER_VISUAL_SETTING_ID")
    if default_id:
        settings.setdefault(default_id, [])
    for path in sorted(glob.glob(os.path.join(ROOT, "GameData", "Managers", "**", "*.json"), recursive=True)):
        visual = load(path).get("visualId") if isinstance(load(path), dict) else None
        if not visual:
            continue
        setting, _, texture = visual.partition("/")
        names = settings.setdefault(setting or default_id, [])
        if texture and texture not in names:
            names.append(texture)
    paths = []
    for setting, names in sorted(settings.items()):
        paths.append(write("Managers/" + setting, {
            "FigureModel": "Models/manager",
            "Textures": [{"name": n, "color": colour(n)} for n in names],
        }))
    write("Managers/CharacterVisualSettingDataAsset", {"data": paths})


if __name__ == "__main__":
    stage_looks()
    figures()
