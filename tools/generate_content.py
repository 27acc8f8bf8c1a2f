#!/usr/bin/env python3
"""Writes the game's design data under data/GameData from a few curve parameters.

Run from anywhere: python3 tools/generate_content.py [--check]. The output is committed;
--check only prints the balance summary (time to build every floor of each stage).
Standard library only.
"""
import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_texts  # noqa: E402  (the texts of every locale)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "GameData")
ASSET_ROOT = os.path.join(ROOT, "..", "GameDataAsset")
SCALE = 10**10  # fixed point 1.0

WAREHOUSE_LEVELS = 2400
ELEVATOR_LEVELS = 2400
FLOOR_LEVELS = 800
MAX_FLOORS = 30

# name, map, floors, value multiplier of the stage, cost multiplier, barrier from floor
STAGES = [
    ("stage1", "map1", 10, 1, 1),
    ("stage2", "map1", 15, 10**3, 10**3),
    ("stage3", "map1", 20, 10**6, 10**6),
    ("stage4", "map2", 20, 10**9, 10**9),
    ("stage5", "map2", 25, 10**12, 10**12),
    ("stage6", "map2", 30, 10**15, 10**15),
    ("event_stage1", "event_map1", 10, 1, 1),
]
MAPS = [("map1", "cash_map1", 0), ("map2", "cash_map2", 10**12), ("event_map1", "cash_event1", 0)]

# Super managers: their rarities, how likely the gacha pulls each one and the fragments a kept
# pull grants (one level's worth at the start of the fragment table).
SUPER_RARITIES = [1, 2, 3, 4]
SUPER_PULL_WEIGHTS = {1: 50.0, 2: 30.0, 3: 15.0, 4: 5.0}
SUPER_PULL_FRAGMENTS = 10

# Curves. A floor's product is worth FLOOR_VALUE_GROWTH times the one above it; a floor costs
# FLOOR_COST_GROWTH times the one above to build; every level costs LEVEL_COST_GROWTH times the
# last, while capacity grows by CAPACITY_GROWTH and workers join at milestones.
FLOOR_VALUE_GROWTH = 6
FLOOR_BUILD_BASE = 60
FLOOR_COST_GROWTH = 7
FLOOR_LEVEL_BASE = 12
LEVEL_COST_GROWTH = 1.07
CAPACITY_BASE = 10
CAPACITY_GROWTH = 1.055
FLOOR_WORKER_MILESTONES = [1, 10, 25, 50, 100, 200, 400, 600]
TRANSPORT_COST_BASE = 40
TRANSPORT_COST_GROWTH = 1.045
TRANSPORT_CAPACITY_BASE = 40
TRANSPORT_CAPACITY_GROWTH = 1.047
CART_MILESTONES = [1, 20, 60, 150, 300, 600, 1000, 1500]
SOURCE_TO_LINE, LINE_TO_STORAGE = 6.0, 4.0
FLOOR_SPACING, ELEVATOR_TO_STORAGE = 3.0, 2.0
STORAGE_TO_CARTS, CARTS_TO_SINK = 4.0, 6.0


def big(x):
    return str(int(x))


def geometric(base, growth, count, start=0):
    """count entries base * growth^i, computed exactly enough as integers."""
    out = []
    log_base = math.log10(base) if base > 0 else 0
    for i in range(start, start + count):
        e = log_base + i * math.log10(growth)
        if e < 15:
            out.append(int(round(10**e)))
        else:
            digits = int(e) - 14
            out.append(int(round(10 ** (e - digits))) * 10**digits)
    return out


class Writer:
    def __init__(self, root):
        self.root = root
        self.files = 0
        self.bytes = 0

    def write(self, path, obj):
        full = os.path.join(self.root, "..", path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        compact = "LevelTables" in path  # long tables stay on one line
        text = json.dumps(obj, ensure_ascii=False, indent=None if compact else 1, separators=(",", ":") if compact else (",", ": ")) + "\n"
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        self.files += 1
        self.bytes += len(text)
        return path


W = Writer(ROOT)


def table(name, values):
    return W.write("GameData/LevelTables/" + name, {"values": [big(v) for v in values]})


def effect(attribute, operation="Override", tag="Level"):
    return {"tag": tag, "attribute": attribute, "operation": operation}


def ability(name, effects, tag="Level", durations=None, cooldowns=None, icon=""):
    return W.write("GameData/Abilities/" + name, {
        "tag": tag, "icon": icon, "durations": durations or [], "cooldowns": cooldowns or [],
        "leveledEffects": [{"effect": e, "levelTable": t} for e, t in effects]})


def milestones_count(level, milestones):
    return sum(1 for m in milestones if level >= m)


# ---- level curves shared by every stage -------------------------------------------------

def worker_curves_raw(levels, cap_base, cap_growth, milestones, load_seconds, speed_base, speed_gain):
    cap = [0] + geometric(cap_base, cap_growth, levels)  # index = level, level 0 unused
    load = [c * SCALE // int(load_seconds * 1000) for c in cap]
    move = [int(speed_base * SCALE * (1 + speed_gain * lv)) for lv in range(levels + 1)]
    workers = [milestones_count(lv, milestones) for lv in range(levels + 1)]
    return {"raw": (cap, load, move, workers)}


def worker_curves(prefix, levels, cap_base, cap_growth, milestones, load_seconds, speed_base, speed_gain):
    cap, load, move, workers = worker_curves_raw(levels, cap_base, cap_growth, milestones, load_seconds, speed_base, speed_gain)["raw"]
    return {
        "capacity": table(prefix + "_capacity", cap),
        "loading": table(prefix + "_loading_speed", load),
        "movement": table(prefix + "_movement_speed", move),
        "unloading": table(prefix + "_unloading_speed", load),
        "workers": table(prefix + "_worker_count", workers) if milestones else None,
        "raw": (cap, load, move, workers),
    }


def level_ability(name, curves):
    effects = [
        (effect("WorkerNode.Capacity"), curves["capacity"]),
        (effect("WorkerNode.LoadingSpeed"), curves["loading"]),
        (effect("WorkerNode.MovementSpeed"), curves["movement"]),
        (effect("WorkerNode.UnloadingSpeed"), curves["unloading"]),
    ]
    if curves["workers"]:
        effects.append((effect("CompositeNode.WorkerCount"), curves["workers"]))
    return ability(name, effects)


def rewards(name, levels, every, amount):
    return table(name, [amount if lv > 0 and lv % every == 0 else 0 for lv in range(levels + 1)])


def build_shared():
    shared = {}
    shared["floor"] = worker_curves("floor", FLOOR_LEVELS, CAPACITY_BASE, CAPACITY_GROWTH,
                                    FLOOR_WORKER_MILESTONES, 2.0, 0.004, 0.001)
    shared["elevator"] = worker_curves("elevator", ELEVATOR_LEVELS, TRANSPORT_CAPACITY_BASE,
                                       TRANSPORT_CAPACITY_GROWTH, [], 1.5, 0.012, 0.0005)
    shared["cart"] = worker_curves("cart", WAREHOUSE_LEVELS, TRANSPORT_CAPACITY_BASE,
                                   TRANSPORT_CAPACITY_GROWTH, CART_MILESTONES, 1.5, 0.006, 0.0005)
    shared["floor_ability"] = level_ability("floor_levels", shared["floor"])
    shared["elevator_ability"] = level_ability("elevator_levels", shared["elevator"])
    shared["cart_ability"] = level_ability("warehouse_levels", shared["cart"])
    shared["free"] = table("free_first_level", [0])
    # A floor's product value sits on its storage, which is raised together with the line; the
    # table covers every level so that a first purchase of several levels still finds it.
    shared["floor_values"] = [
        ability("floor%02d_value" % (k + 1), [(effect("BaseNode.ConversionRate"),
                                                table("floor%02d_value" % (k + 1), [SCALE * FLOOR_VALUE_GROWTH ** k] * (FLOOR_LEVELS + 1)))])
        for k in range(MAX_FLOORS)]
    shared["floor_reward_first"] = rewards("floor_reward_first", FLOOR_LEVELS, 25, 5)
    shared["floor_reward_repeat"] = rewards("floor_reward_repeat", FLOOR_LEVELS, 50, 2)
    shared["transport_reward_first"] = rewards("transport_reward_first", ELEVATOR_LEVELS, 50, 5)
    shared["transport_reward_repeat"] = rewards("transport_reward_repeat", ELEVATOR_LEVELS, 100, 2)
    shared["unlock_super"] = table("floor_unlock_super_cash", [10 + 15 * i for i in range(MAX_FLOORS)])
    shared["mine_hire"] = table("mine_manager_hire", geometric(100, 3, 20))
    shared["elevator_hire"] = table("elevator_manager_hire", geometric(200, 3, 20))
    shared["warehouse_hire"] = table("warehouse_manager_hire", geometric(200, 3, 20))
    return shared


def node(kind, children=(), **fields):
    n = {"type": kind, "children": [{"node": c, "weight": w} for c, w in children]}
    n.update({k: v for k, v in fields.items() if v is not None})
    return n


def barrier(cost=0, duration=0, factor=0.0):
    return {"cost": big(cost), "duration": duration, "superCashCostFactor": factor}


def floor_build_cost(k, cost_mul):
    return FLOOR_BUILD_BASE * cost_mul * FLOOR_COST_GROWTH ** k


def build_stage(index, stage_row, shared):
    name, map_name, floors, value_mul, cost_mul = stage_row
    currency = dict((m, c) for m, c, _ in MAPS)[map_name]
    nodes = {}
    floor_names = [("WorkerStorage_%02d" % (k + 1), FLOOR_SPACING * (k + 1)) for k in range(floors)]
    # The stage's worth is applied where the carts deliver, so the lines carry the same
    # quantities on every stage and share their level curves.
    sink_value = ability(name + "_sink_value", [(effect("BaseNode.ConversionRate"), table(name + "_sink_value", [SCALE * value_mul] * 2))])
    nodes["Warehouse"] = node("Warehouse", [("WarehouseComposite", CARTS_TO_SINK)],
                              upgradeCosts=shared["free"], attributes=sink_value, barrier=barrier())
    transport_costs = [0] + geometric(TRANSPORT_COST_BASE * cost_mul, TRANSPORT_COST_GROWTH, WAREHOUSE_LEVELS - 1)
    shared_transport = table(name + "_transport_upgrade", transport_costs)
    nodes["WarehouseComposite"] = node(
        "WarehouseComposite", [("ElevatorStorage", STORAGE_TO_CARTS)],
        upgradeCosts=shared_transport,
        managerHireCosts=shared["warehouse_hire"], attributes=shared["cart_ability"],
        upgradeRewardFirst=shared["transport_reward_first"], upgradeRewardRepeat=shared["transport_reward_repeat"],
        barrier=barrier())
    nodes["ElevatorStorage"] = node("ElevatorStorage", [("Elevator", ELEVATOR_TO_STORAGE)], barrier=barrier())
    nodes["Elevator"] = node(
        "Elevator", floor_names,
        upgradeCosts=shared_transport,
        managerHireCosts=shared["elevator_hire"], attributes=shared["elevator_ability"],
        upgradeRewardFirst=shared["transport_reward_first"], upgradeRewardRepeat=shared["transport_reward_repeat"],
        barrier=barrier())
    for k in range(floors):
        n = "%02d" % (k + 1)
        value_ability = shared["floor_values"][k]
        build = 0 if k == 0 else floor_build_cost(k, cost_mul)
        level_base = FLOOR_LEVEL_BASE * cost_mul * FLOOR_COST_GROWTH ** k
        costs = [build] + geometric(level_base, LEVEL_COST_GROWTH, FLOOR_LEVELS - 1, start=1)
        gate = k >= 3 and k % 3 == 0  # every third floor from the fourth stands behind a barrier
        bar = barrier(build * 5, 60000 * k * (2 if index > 0 else 1), 1.0) if gate else barrier()
        # The barrier stands on the floor's line, where the factory scene looks for it.
        nodes["WorkerStorage_" + n] = node("WorkerStorage", [("WorkerComposite_" + n, LINE_TO_STORAGE)],
                                           attributes=value_ability, index=k, barrier=barrier())
        nodes["WorkerComposite_" + n] = node(
            "WorkerComposite", [("Source_" + n, SOURCE_TO_LINE)],
            upgradeCosts=table("%s_floor%s_upgrade" % (name, n), costs),
            managerHireCosts=shared["mine_hire"], unlockCostSuperCash=shared["unlock_super"],
            attributes=shared["floor_ability"], index=k, barrier=bar,
            upgradeRewardFirst=shared["floor_reward_first"], upgradeRewardRepeat=shared["floor_reward_repeat"])
        nodes["Source_" + n] = node("Source", upgradeCosts=shared["free"], index=k, barrier=barrier())
    prestige = ability(name + "_prestige", [(effect("BaseNode.ConversionRate", "Multiply", "Prestige"),
                                             table(name + "_prestige_multiplier", [SCALE * (1 + lv) for lv in range(21)]))],
                       tag="prestige")
    stage = {
        "currency": currency, "unlockCurrency": currency,
        "unlockCost": big(0 if index in (0, 3, 6) else floor_build_cost(6, cost_mul // 1000 if cost_mul >= 1000 else 1) * 1000),
        "prestige": prestige,
        "prestigeCost": table(name + "_prestige_cost", geometric(10**6 * cost_mul, 10, 20)),
        "iconId": "icon_" + name, "visualSettingsId": "visual_" + map_name,
        "rootNode": "Warehouse", "nodes": nodes,
    }
    return W.write("GameData/Stages/" + name, stage), costs


def graph_file(kind, name, root, nodes):
    return W.write("GameData/%s/%s" % (kind, name), dict(rootNode=root, nodes=nodes))


def build_all():
    for folder in (ROOT, ASSET_ROOT):
        if os.path.isdir(folder):
            shutil.rmtree(folder)
    shared = build_shared()
    stage_paths = {}
    for i, stage_row in enumerate(STAGES):
        stage_paths[stage_row[0]], _ = build_stage(i, stage_row, shared)
    W.write("GameData/Stages/StageDataAsset", {"data": [stage_paths[s[0]] for s in STAGES]})

    map_paths = {}
    for name, currency, unlock in MAPS:
        stages = [s[0] for s in STAGES if s[1] == name]
        nodes = {}
        for i, s in enumerate(stages):
            children = [(stages[i + 1], 1.0)] if i + 1 < len(stages) else []
            nodes[s] = {"stage": stage_paths[s], "children": [{"node": c, "weight": w} for c, w in children]}
        path = W.write("GameData/Maps/" + name, {"currency": currency, "unlockCost": big(unlock),
                                                 "rootNode": stages[0], "nodes": nodes})
        map_paths[name] = path
    W.write("GameData/Maps/MapDataAsset", {"data": list(map_paths.values())})
    normal = graph_file("Atlases", "normal_atlas", "map1", {
        "map1": {"map": map_paths["map1"], "children": [{"node": "map2", "weight": 1.0}]},
        "map2": {"map": map_paths["map2"], "children": []}})
    event = graph_file("Atlases", "event_atlas", "event_map1", {
        "event_map1": {"map": map_paths["event_map1"], "children": []}})
    W.write("GameData/Atlases/AtlasDataAsset", {"data": [normal, event]})
    build_economy(shared, stage_paths, map_paths)


# ---- meta progression: research trees, outfits, chests ----------------------------------

RARITIES = (1, 2, 3)
OUTFIT_LEVELS = 9
# node type, name, first ability (attribute on the machines of the kind), names per rarity
OUTFIT_KINDS = [
    (1, "warehouse", "WorkerNode.Capacity", {1: ["default", "denim"], 2: ["racer"], 3: ["golden"]}),
    (2, "elevator", "WorkerNode.LoadingSpeed", {1: ["default", "bellhop"], 2: ["pilot"], 3: ["astronaut"]}),
    (4, "worker", "WorkerNode.MovementSpeed", {1: ["default", "apron"], 2: ["chef"], 3: ["royal"]}),
]


def build_meta(stage_paths, map_paths):
    """Research trees, outfits and chests. Returns the abilities for the ability list and the card
    items and chest bundles for the shop's lists."""
    abilities = []

    def leveled(name, attribute, values, tag, ability_tag):
        path = ability(name, [(effect(attribute, "Multiply", tag), table(name, values))], tag=ability_tag)
        abilities.append(path)
        return path

    def research_ability(name, attribute, step, levels):
        # Level 0 is never installed; level n multiplies by 1 + n * step (step may be negative).
        # Each node's effects carry a tag of their own, so two nodes on one attribute multiply
        # rather than add (two cuts of 5 % make 0.9025, not 1.9).
        return leveled(name, attribute, [SCALE + int(SCALE * step) * lv for lv in range(levels + 1)], name, "research")

    def costs(name, base, growth, levels):
        return table(name, geometric(base, growth, levels))

    def rnode(branch, target, ability_path, cost_table, currency, children=(), **extra):
        n = {"type": branch, "targetType": target, "targetManagerType": extra.pop("managerType", 0),
             "targetNodeType": extra.pop("nodeType", ""), "currency": currency, "upgradeCosts": cost_table,
             "ability": ability_path, "desc": extra.pop("desc", ""),
             "children": [{"node": c, "weight": 1.0} for c in children]}
        n.update(extra)
        return n

    # Each tree is bought with a research-point currency of its own: the k-th tree with the k-th
    # currency, whose flask has the colour of the page's k-th column.
    trees = [
        graph_file("Research", "research_stage", "stage_prestige_price", {
            "stage_prestige_price": rnode("Stage", "stage", research_ability("research_prestige_price", "Stage.PrestigeMultiplier", -0.05, 5),
                                          costs("research_prestige_price_cost", 2, 2, 5), "researchpoint1", ["stage_prestige_price_map1"],
                                          desc="research_prestige_price_desc"),
            "stage_prestige_price_map1": rnode("Stage", "stage", research_ability("research_prestige_price_map1", "Stage.PrestigeMultiplier", -0.04, 5),
                                               costs("research_prestige_price_map1_cost", 3, 2, 5), "researchpoint1",
                                               targetMap=map_paths["map1"], desc="research_prestige_price_map1_desc"),
        }),
        graph_file("Research", "research_managers", "manager_cooldown", {
            "manager_cooldown": rnode("Managers", "manager", research_ability("research_manager_cooldown", "Ability.Cooldown", -0.05, 5),
                                      costs("research_manager_cooldown_cost", 2, 2, 5), "researchpoint2", ["manager_skill_mine"],
                                      desc="research_manager_cooldown_desc"),
            "manager_skill_mine": rnode("Managers", "manager", research_ability("research_manager_skill_mine", "Ability.Duration", 0.1, 5),
                                        costs("research_manager_skill_mine_cost", 3, 2, 5), "researchpoint2", managerType=4,
                                        desc="research_manager_skill_mine_desc"),
        }),
        graph_file("Research", "research_global", "global_idle_cash", {
            "global_idle_cash": rnode("Global", "global", research_ability("research_idle_cash", "Global.IdleCashMultiplier", 0.2, 5),
                                      costs("research_idle_cash_cost", 2, 2, 5), "researchpoint3", ["global_ad_boost", "global_hire_cost"],
                                      desc="research_idle_cash_desc"),
            "global_ad_boost": rnode("Global", "global", research_ability("research_ad_boost", "Global.AdBoostMultiplier", 0.1, 3),
                                     costs("research_ad_boost_cost", 3, 2, 3), "researchpoint3", desc="research_ad_boost_desc"),
            "global_hire_cost": rnode("Global", "global", research_ability("research_hire_cost", "Global.ManagerHireCostMultiplier", -0.05, 5),
                                      costs("research_hire_cost_cost", 3, 2, 5), "researchpoint3", desc="research_hire_cost_desc"),
        }),
        graph_file("Research", "research_production", "root_speed", {
            "root_speed": rnode("Production", "node", research_ability("research_mine_speed", "WorkerNode.MovementSpeed", 0.1, 10),
                                costs("research_speed_cost", 1, 1.6, 10), "researchpoint4", ["mine_capacity"], nodeType="WorkerComposite",
                                targetMap=map_paths["map1"], desc="research_mine_speed_desc"),
            "mine_capacity": rnode("Production", "node", research_ability("research_mine_capacity", "WorkerNode.Capacity", 0.1, 10),
                                   costs("research_mine_capacity_cost", 2, 1.6, 10), "researchpoint4", nodeType="WorkerComposite",
                                   desc="research_mine_capacity_desc"),
        }),
        graph_file("Research", "research_transport", "stage_income", {
            "stage_income": rnode("Transport", "node", research_ability("research_stage_income", "BaseNode.ConversionRate", 0.1, 10),
                                  costs("research_stage_income_cost", 1, 1.6, 10), "researchpoint5", ["elevator_speed", "cart_capacity"],
                                  nodeType="Warehouse", desc="research_stage_income_desc"),
            "elevator_speed": rnode("Transport", "node", research_ability("research_elevator_speed", "WorkerNode.MovementSpeed", 0.1, 10),
                                    costs("research_elevator_speed_cost", 2, 1.6, 10), "researchpoint5", nodeType="Elevator",
                                    targetStage=stage_paths["stage1"], desc="research_elevator_speed_desc"),
            "cart_capacity": rnode("Transport", "node", research_ability("research_cart_capacity", "WorkerNode.Capacity", 0.1, 10),
                                   costs("research_cart_capacity_cost", 2, 1.6, 10), "researchpoint5", nodeType="Cart",
                                   targetMap=map_paths["map1"], desc="research_cart_capacity_desc"),
        }),
    ]
    W.write("GameData/Research/ResearchDataAsset", {"data": trees})
    build_research_node_assets(trees)
    W.write("GameData/Research/research_settings", {
        "resetResearchCostSingleBranchCurrecyType": "super", "resetResearchCostSingleBranchCurrencyValue": "50",
        "resetResearchCostAllCurrecyType": "super", "resetResearchCostAllCurrencyValue": "120",
        "researchPurchaseCostSuperCashPerPoint": 2})

    # Outfits: the first ability dresses the machines of the kind, the second raises the income of
    # each stage of the outfit's map (every map when it has none). Rarer outfits level slower and
    # give more per level.
    card_tables = {r: table("outfit_cards_r%d" % r, [(1 + r) * (lv + 1) for lv in range(OUTFIT_LEVELS)]) for r in RARITIES}
    outfits = []
    for node_type, kind, attribute, names in OUTFIT_KINDS:
        # One effect tag per kind: the active outfits of the three kinds all raise the sinks, and
        # multiplying effects of one tag would add up (x1.0 + x1.2) instead of multiplying.
        tag = "Outfit." + kind
        for rarity in RARITIES:
            machine = leveled("outfit_%s_r%d" % (kind, rarity), attribute,
                              [SCALE + SCALE * rarity * lv // 10 for lv in range(OUTFIT_LEVELS + 1)], tag, "outfit")
            stage_income = leveled("outfit_%s_stage_income_r%d" % (kind, rarity), "BaseNode.ConversionRate",
                                   [SCALE + SCALE * rarity * lv // 20 for lv in range(OUTFIT_LEVELS + 1)], tag, "outfit")
            for name in names[rarity]:
                oid = "outfit_%s_%s" % (kind, name)
                outfits.append(W.write("GameData/Outfits/" + oid, {
                    "type": node_type, "rarity": rarity, "levelTable": card_tables[rarity],
                    "map": map_paths["map1"] if name == "chef" else None, "image": oid, "texture": oid + "_tex",
                    "abilities": [machine, stage_income]}))
    W.write("GameData/Outfits/OutfitDataAsset", {"data": outfits})

    # Chests: the chest id is the id of the gacha bundle it opens; a card item names a rarity and
    # a number of cards.
    items = [W.write("GameData/Shop/ShopPackageItem/item_outfit_cards_r%d_x%d" % (r, n), {
        "id": "item_outfit_cards_r%d_x%d" % (r, n), "type": "OutfitCards", "refId": str(r), "value": big(n),
        "isBonus": False, "desc": "item_outfit_cards_desc", "sprite": "icon_outfit_cards_r%d" % r})
        for r in RARITIES for n in (1, 3)]
    by = {os.path.basename(i): i for i in items}

    def entries(*weights):
        return [(by["item_outfit_cards_r%d_x%d" % (r, n)], w) for r, n, w in weights]

    def pool(pid, weighted):
        return {"id": pid, "entryIds": [i.rsplit("/", 1)[-1] for i, _ in weighted],
                "entries": [{"probability": p, "itemId": i.rsplit("/", 1)[-1], "item": i} for i, p in weighted]}
    # The shop's chest screens read a chest's rarity from its id ("Rare", "Epic") and its card
    # lines from its pools' ids: a pool named after the chest deals random cards, a "Guarantee"
    # pool first in an epic chest promises cards of the top rarity.
    chest_rows = [
        ("Chest_Common", 1, [("Cards", 4, entries((1, 1, 6.0), (1, 3, 2.0), (2, 1, 1.0)))]),
        ("Chest_Rare", 2, [("Cards", 6, entries((1, 3, 4.0), (2, 1, 4.0), (2, 3, 1.0))),
                           ("Bonus", 1, entries((2, 3, 3.0), (3, 1, 1.0)))]),
        ("Chest_Epic", 3, [("Guarantee", 2, entries((3, 1, 2.0), (3, 3, 1.0))),
                           ("Cards", 8, entries((2, 1, 4.0), (2, 3, 3.0), (3, 1, 2.0)))]),
    ]
    bundles = []
    chests = []
    for cid, rarity, pools in chest_rows:
        bundles.append(W.write("GameData/Shop/GachaBundle/" + cid, {
            "id": cid, "poolData": [],
            "pools": [{"id": "%s_%s" % (cid, p), "quantity": q, "pool": pool("%s_%s" % (cid, p), w)} for p, q, w in pools]}))
        sprite = cid.lower()
        chests.append(W.write("GameData/Chests/" + cid, {"rarity": rarity, "closedSprite": sprite + "_closed",
                                                         "openedSprite": sprite + "_opened"}))
    W.write("GameData/Chests/ChestDataAsset", {"data": chests})
    return {"abilities": abilities, "items": items, "bundles": bundles}


def build_economy(shared, stage_paths, map_paths):
    defaults = {
        "SUPER_CASH_KEY": "super", "DEFAULT_SAVE_FILE": "player", "NORMAL_ATLASES_KEY": "normal_atlas",
        "EVENT_ATLASES_KEY": "event_atlas", "MINE_MANAGER_POOL_ID": "manager_pool_mine",
        "ELEVATOR_MANAGER_POOL_ID": "manager_pool_elevator", "WAREHOUSE_MANAGER_POOL_ID": "manager_pool_warehouse",
        "MANAGER_VISUAL_SETTING_ID": "manager_visuals", "NUM_MANAGER_NAMES": "20",
        "DEFAULT_WAREHOUSE_OUTFIT": "outfit_warehouse_default", "DEFAULT_ELEVATOR_OUTFIT": "outfit_elevator_default",
        "DEFAULT_WORKER_OUTFIT": "outfit_worker_default", "RESEARCH_UNLOCK_STAGE": "stage2",
        "RESEARCH_UNLOCK_NODE": "WorkerComposite_03", "COLLECTIBLES_UNLOCK_STAGE": "stage1",
        "COLLECTIBLES_UNLOCK_NODE": "WorkerComposite_05", "COLLECT_ALL_UNLOCK_MAP": "map2", "BOOST_ALL_UNLOCK_MAP": "map2",
    }
    cfg = W.write("GameData/Configs/defaults", {"keys": list(defaults), "values": list(defaults.values())})
    W.write("GameData/Configs/StringConfigDataAsset", {"data": [cfg]})

    # Manager skills and other abilities: a permanent or timed multiplier per level.
    def multiplier_ability(name, attribute, values, tag, durations=None, cooldowns=None, icon=""):
        return ability(name, [(effect(attribute, "Multiply", tag), table(name, values))], tag=tag,
                       durations=durations, cooldowns=cooldowns, icon=icon)

    skills = {
        "mine": multiplier_ability("skill_mine_speed", "WorkerNode.MovementSpeed", [SCALE * (2 + i) for i in range(5)],
                                   "ManagerSkill", [30000 + 10000 * i for i in range(5)], [300000] * 5, "skill_speed"),
        "elevator": multiplier_ability("skill_elevator_load", "WorkerNode.LoadingSpeed", [SCALE * (2 + i) for i in range(5)],
                                       "ManagerSkill", [30000 + 10000 * i for i in range(5)], [300000] * 5, "skill_load"),
        "warehouse": multiplier_ability("skill_warehouse_capacity", "WorkerNode.Capacity", [SCALE * (2 + i) for i in range(5)],
                                        "ManagerSkill", [30000 + 10000 * i for i in range(5)], [300000] * 5, "skill_capacity"),
    }
    passive = multiplier_ability("passive_cost_reduction", "BaseNode.UpgradeCostMultiplier",
                                 [SCALE * 9 // 10 - SCALE * i // 50 for i in range(5)], "ManagerPassive")
    boost_x2 = multiplier_ability("boost_income_x2", "BaseNode.ConversionRate", [SCALE * 2], "Boost", [3600000])
    boost_x3 = multiplier_ability("boost_income_x3", "BaseNode.ConversionRate", [SCALE * 3], "Boost", [1800000])
    ad_boost = multiplier_ability("ad_boost", "BaseNode.ConversionRate", [SCALE * 2], "AdBoost", [14400000])
    abilities = [shared["floor_ability"], shared["elevator_ability"], shared["cart_ability"], *skills.values(), passive,
                 boost_x2, boost_x3, ad_boost]
    meta = build_meta(stage_paths, map_paths)
    abilities += meta["abilities"]
    W.write("GameData/Abilities/AbilityDataAsset", {"data": abilities})

    fragments = table("super_manager_fragments", [10 * (i + 1) for i in range(10)])
    ranks = table("super_manager_ranks", [0, 3, 6, 9])
    plain_levels = table("manager_levels", [1, 1, 1, 1, 1])
    managers = []
    for kind, node_type, skill in (("mine", 4, "mine"), ("elevator", 2, "elevator"), ("warehouse", 1, "warehouse")):
        for rarity in range(3):
            mid = "manager_%s_%d" % (kind, rarity)
            managers.append(W.write("GameData/Managers/" + mid, {
                "managerId": mid, "cooldowns": [300000 - 30000 * i for i in range(5)], "rarity": 0,
                "abilities": [skills[skill], passive], "loanDurations": [0.0] * 5,
                "visualId": "manager_visuals/%s_%d" % (kind, rarity), "levelTable": plain_levels,
                "rankTable": ranks, "nodeType": node_type}))
    # Super managers: one of each rarity 1 to 4 per line kind; the epic one keeps the kind's plain id.
    # Their promotions come at levels 1, 4, 7 and 10, the first with the first kept pull.
    promotions = table("super_manager_promotions", [1, 4, 7, 10])
    super_managers = []
    visuals = []
    for kind, node_type, skill in (("mine", 4, "mine"), ("elevator", 2, "elevator"), ("warehouse", 1, "warehouse")):
        for rarity in SUPER_RARITIES:
            sid = "super_manager_" + kind + ("" if rarity == 3 else "_r%d" % rarity)
            vid = "visual_" + sid
            managers.append(W.write("GameData/Managers/" + sid, {
                "managerId": sid, "cooldowns": [240000 - 20000 * i for i in range(10)], "rarity": rarity,
                "abilities": [skills[skill], passive], "loanDurations": [0.0] * 10,
                "visualId": "super/" + vid, "levelTable": fragments, "rankTable": promotions, "nodeType": node_type}))
            visuals.append(W.write("GameData/ManagerVisuals/" + vid,
                                   {"texture": "sm_%s_tex" % kind, "icon": "sm_%s_icon" % kind,
                                    "statue": "sm_%s_statue" % kind}))
            super_managers.append((sid, rarity))
    W.write("GameData/Managers/ManagerDataAsset", {"data": managers})
    # The faces of the ordinary managers, one per kind and look ("manager_visuals/<kind>_<n>").
    visuals += [W.write("GameData/ManagerVisuals/%s_%d" % (k, n), {"texture": "", "icon": "m_%s_%d" % (k, n), "statue": ""})
                for k in ("mine", "elevator", "warehouse") for n in range(3)]
    W.write("GameData/ManagerVisuals/ManagerVisualDataAsset", {"data": visuals})

    instant = [W.write("GameData/InstantCash/" + n, {"duration": d, "icon": "icon_" + n, "localisation": n + "_name"})
               for n, d in (("instant_cash_1h", 3600000), ("instant_cash_4h", 14400000), ("instant_cash_24h", 86400000))]
    W.write("GameData/InstantCash/InstantCashDataAsset", {"data": instant})
    boosts = [W.write("GameData/Boosts/" + n, {"icon": "icon_" + n, "ability": a})
              for n, a in (("boost_x2_1h", boost_x2), ("boost_x3_30m", boost_x3), ("Boost_ad", ad_boost))]
    W.write("GameData/Boosts/BoostDataAsset", {"data": boosts})
    def item(iid, kind, ref, value, bonus=False):
        return W.write("GameData/Shop/ShopPackageItem/" + iid, {
            "id": iid, "type": kind, "refId": ref, "value": big(value), "isBonus": bonus,
            "desc": iid + "_desc", "sprite": "icon_" + iid})
    items = {
        "super_100": item("super_100", "Currency", "super", 100),
        "super_500": item("super_500", "Currency", "super", 500),
        "super_bonus_50": item("super_bonus_50", "Currency", "super", 50, True),
        "boost_x2": item("item_boost_x2", "Boost", "boost_x2_1h", 1),
        "instant_4h": item("item_instant_cash_4h", "InstantCash", "instant_cash_4h", 1),
        "chest_common": item("item_chest_common", "Chest", "Chest_Common", 1),
        # A preview: the pull is shown first and granted only once the player keeps it.
        "manager_gacha": item("item_manager_gacha", "GachaPreview", "SuperManagerGacha", 1),
        "fragment_mine": item("item_fragment_mine", "SuperManager", "super_manager_mine", 5),
        "card_chef": item("item_card_chef", "Outfit", "outfit_worker_chef", 1),
    }
    W.write("GameData/Shop/ShopPackageItem/ShopPackageItemDataAsset", {"data": list(items.values())})

    def pool(pid, entries):
        return {"id": pid, "entryIds": [i.rsplit("/", 1)[-1] for i, _ in entries],
                "entries": [{"probability": p, "itemId": i.rsplit("/", 1)[-1], "item": i} for i, p in entries]}
    # What keeping a pulled super manager grants: the shop item named after the manager.
    pulls = []
    for sid, rarity in super_managers:
        items[sid] = item(sid, "SuperManager", sid, SUPER_PULL_FRAGMENTS)
        pulls.append((items[sid], SUPER_PULL_WEIGHTS[rarity]))
    bundles = [
        # Named after the package that sells the draw: the shop's reward chances read it by that id.
        W.write("GameData/Shop/GachaBundle/SuperManagerGacha", {
            "id": "SuperManagerGacha", "poolData": [],
            "pools": [{"id": "super_pool", "quantity": 1, "pool": pool("super_pool", pulls)}]}),
    ]
    for kind in ("mine", "elevator", "warehouse"):
        mitems = [item("item_hire_%s_%d" % (kind, r), "Manager", "manager_%s_%d" % (kind, r), 1) for r in range(3)]
        bundles.append(W.write("GameData/Shop/GachaBundle/manager_pool_" + kind, {
            "id": "manager_pool_" + kind, "poolData": [],
            "pools": [{"id": "pool_" + kind, "quantity": 1,
                       "pool": pool("pool_" + kind, [(mitems[0], 6.0), (mitems[1], 3.0), (mitems[2], 1.0)])}]}))
        for p in mitems:
            items[p] = p
    for card in meta["items"]:
        items[card] = card
    bundles += meta["bundles"]
    W.write("GameData/Shop/ShopPackageItem/ShopPackageItemDataAsset", {"data": list(items.values())})
    W.write("GameData/Shop/GachaBundle/GachaBundleDataAsset", {"data": bundles})

    build_shop({"abilities": abilities, "boosts": boosts, "items": items, "bundles": bundles})
    W.write("GameData/General/general_settings", {
        "DEFAULT_IDLE_CASH_MULTIPLIER": 0.5, "DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER": 2.0,
        "IDLE_CASH_MIN_OFFLINE_TIME": 300000, "IDLE_CASH_MAX_OFFLINE_TIME": 7200000,
        "DAILY_REWARD_REFRESH_HOUR": 0, "BARRIER_AD_BOOST_DURATION": 1800000, "PRESTIGE_REWARD": 50})


def build_shop(lists):
    """The shop catalogue: pages, shelves, packages and the daily reward calendar. It adds its own
    items, gacha bundles and the income doubler's boost to the shared lists and writes them again.
    Screens find shelves and pages by id ("SuperCashCommon", "Chests", "ResearchPoints", ...), and
    the chest packages are named after the chest (gacha bundle) they sell."""
    items, bundles = lists["items"], lists["bundles"]

    def item(iid, kind, ref, value, bonus=False, desc=None):
        return W.write("GameData/Shop/ShopPackageItem/" + iid, {
            "id": iid, "type": kind, "refId": ref, "value": big(value), "isBonus": bonus,
            "desc": desc if desc is not None else iid + "_desc", "sprite": "icon_" + iid})

    doubler = ability("boost_income_x2_permanent", [(effect("BaseNode.ConversionRate", "Multiply", "Boost"),
                                                     table("boost_income_x2_permanent", [SCALE * 2]))],
                      tag="Boost", durations=[0])
    lists["abilities"].append(doubler)
    lists["boosts"].append(W.write("GameData/Boosts/boost_x2_permanent",
                                   {"icon": "icon_boost_x2_permanent", "ability": doubler}))
    W.write("GameData/Abilities/AbilityDataAsset", {"data": lists["abilities"]})
    W.write("GameData/Boosts/BoostDataAsset", {"data": lists["boosts"]})

    super_amounts = (20, 100, 250, 600, 1500, 4000)
    own = {
        "super_2000": item("super_2000", "Currency", "super", 2000),
        "super_bonus_400": item("super_bonus_400", "Currency", "super", 400, True),
        "doubler": item("item_income_doubler", "Boost", "boost_x2_permanent", 1),
        "boost_x3": item("item_boost_x3", "Boost", "boost_x3_30m", 1),
        "chest_rare": item("item_chest_rare", "Chest", "Chest_Rare", 1),
        "chest_epic": item("item_chest_epic", "Chest", "Chest_Epic", 1),
        "instant_1h": item("item_instant_cash_1h", "InstantCashItem", "instant_cash_1h", 1),
        "instant_24h": item("item_instant_cash_24h", "InstantCash", "instant_cash_24h", 1),
        "mystery": item("item_mystery_boost", "Gacha", "MysteryBoost", 1),
        "manager_draw": item("item_super_manager_draw", "GachaPreview", "SuperManagerGacha", 1),
        "research_point": item("item_research_point", "Currency", "researchpoint1", 1),
    }
    # One point of each research tree's currency, sold in packs of 1, 5 and 10.
    for n in range(1, 6):
        own["research_point%d" % n] = item("item_researchpoint%d" % n, "Currency", "researchpoint%d" % n, 1,
                                           desc="item_research_point_desc")
    for amount in super_amounts:
        own["super_%d" % amount] = item("super_%d" % amount, "Currency", "super", amount)
    # A drawn super manager is granted only once the player keeps it: the draw names the item
    # (keyed by the manager's id, written with the managers) that the shop then sends.
    items.update(own)
    W.write("GameData/Shop/ShopPackageItem/ShopPackageItemDataAsset", {"data": list(items.values())})

    def pool(pid, entries):
        return {"id": pid, "entryIds": [i.rsplit("/", 1)[-1] for i, _ in entries],
                "entries": [{"probability": p, "itemId": i.rsplit("/", 1)[-1], "item": i} for i, p in entries]}
    bundles.append(W.write("GameData/Shop/GachaBundle/MysteryBoost", {
        "id": "MysteryBoost", "poolData": [],
        "pools": [{"id": "mystery_pool", "quantity": 1,
                   "pool": pool("mystery_pool", [(items["boost_x2"], 6.0), (own["boost_x3"], 3.0), (own["doubler"], 1.0)])}]}))
    W.write("GameData/Shop/GachaBundle/GachaBundleDataAsset", {"data": bundles})

    # Pages (in the shop's scroll order) and their shelves; rotating shelves show rotateCount of
    # their packages per period.
    page_rows = ("MostPopular", "SuperCash", "SuperManager", "Boosts", "InstantCash", "Chests", "ResearchPoints")
    groups = [W.write("GameData/Shop/ShopPackageGroup/" + g, {"id": g, "sortingOrder": i, "displayName": "SHOP_GROUP_" + g,
                                                              "desc": "", "timeoutDuration": 0.0})
              for i, g in enumerate(page_rows)]
    W.write("GameData/Shop/ShopPackageGroup/ShopPackageGroupDataAsset", {"data": groups})
    shelf_rows = (("MostPopular", "MostPopular", 0.0, 0, 8, ""),
                  ("SuperCashCommon", "SuperCash", 0.0, 0, 3, ""),
                  ("SuperManagerGacha", "SuperManager", 0.0, 0, 5, ""),
                  ("SuperManagerDirect", "SuperManager", 0.0, 0, 1, ""),
                  ("Boosts", "Boosts", 0.0, 0, 6, ""),
                  ("BoostPackage", "Boosts", 0.0, 0, 3, ""),
                  ("DailyOffers", "Boosts", 86400.0, 2, 3, "SHOP_SHELF_DAILY_OFFERS"),
                  ("InstantCash", "InstantCash", 0.0, 0, 3, ""),
                  ("HourlyDeals", "InstantCash", 3600.0, 1, 9, "SHOP_SHELF_HOURLY_DEALS"),
                  ("Chests", "Chests", 0.0, 0, 7, ""),
                  ("ChestsSpecial", "Chests", 0.0, 0, 8, ""),
                  ("ResearchPoints", "ResearchPoints", 0.0, 0, 7, ""),
                  ("ResearchPointSpecial", "ResearchPoints", 0.0, 0, 8, ""))
    layouts = [W.write("GameData/Shop/ShopPackageLayoutGroup/" + l, {
        "id": l, "groupId": g, "sortingOrder": i, "rotatePeriod": rp, "rotateCount": rc, "displayName": "",
        "desc": desc, "layoutType": lt})
        for i, (l, g, rp, rc, lt, desc) in enumerate(shelf_rows)]
    W.write("GameData/Shop/ShopPackageLayoutGroup/ShopPackageLayoutGroupDataAsset", {"data": layouts})

    def cost(kind, name, value, priority=0, daily=0, life=0, levels=None):
        return {"value": big(value), "type": kind, "name": name, "levelTableId": levels.rsplit("/", 1)[-1] if levels else "",
                "levelTable": levels, "priority": priority, "dailyLimit": daily, "lifetimeLimit": life, "discount": 0.0}
    video = "DefaultRewardedVideo"
    gacha_prices = table("gacha_price_by_pull", [100, 100, 150, 200, 300])
    # Prices that climb with each purchase: one table longer than a day's buying, one short.
    instant_prices = table("instant_cash_price_by_purchase", [20 + 5 * i for i in range(15)])
    boost_prices = table("boost_price_by_purchase", [60, 70, 80, 90, 100, 120])
    super_prices = ([cost("VideoAd", video, 0, 0, 3)],
                    [cost("Currency", "cash_map1", 10**6)], [cost("Currency", "cash_map1", 10**8)],
                    [cost("Currency", "cash_map1", 10**10)], [cost("Currency", "cash_map2", 10**9)],
                    [cost("Currency", "cash_map2", 10**12)])
    rows = [
        # id, shelf, price options, contents (quantity, item), rotation weight, duration (s), name, desc
        ("StarterPack", "MostPopular", [cost("Currency", "super", 200, 0, 0, 1)],
         [(1, items["super_500"]), (2, items["chest_common"]), (1, own["boost_x3"])], 1.0, 172800.0,
         "SHOP_STARTER_PACK", "x3"),
        ("2xIncomeForever", "MostPopular", [cost("Currency", "super", 1000, 0, 0, 1)], [(1, own["doubler"])], 1.0, 0.0,
         "SHOP_INCOME_DOUBLER", "x2"),
    ]
    for n, (amount, price) in enumerate(zip(super_amounts, super_prices), 1):
        rows.append(("SuperCashCommon%d" % n, "SuperCashCommon", price, [(1, own["super_%d" % amount])], 1.0, 0.0,
                     "SHOP_SUPER_CASH_PACK", ""))
    rows += [
        ("SuperManagerGacha", "SuperManagerGacha",
         [cost("Currency", "super", 100, 0, 0, 0, gacha_prices), cost("VideoAd", video, 0, 0, 1)],
         [(1, own["manager_draw"])], 1.0, 0.0, "SHOP_SUPER_MANAGER_DRAW", "SHOP_SUPER_MANAGER_DRAW_DESC"),
        ("SuperManagerPageDirectButton", "SuperManagerDirect", [cost("Currency", "super", 0)], [(1, own["manager_draw"])],
         1.0, 0.0, "SHOP_SUPER_MANAGER_PAGE", "SHOP_SUPER_MANAGER_PAGE"),
        ("MysteryBoost", "Boosts", [cost("Currency", "super", 50)], [(1, own["mystery"])], 1.0, 0.0,
         "SHOP_MYSTERY_BOOST", "SHOP_MYSTERY_BOOST_DESC"),
        ("BoostX2", "Boosts", [cost("Currency", "super", 30)], [(1, items["boost_x2"])], 1.0, 0.0,
         "SHOP_BOOST_X2", "SHOP_BOOST_X2_DESC"),
        ("BoostX3", "Boosts", [cost("Currency", "super", 60, 0, 0, 0, boost_prices)], [(1, own["boost_x3"])], 1.0, 0.0,
         "SHOP_BOOST_X3", "SHOP_BOOST_X3_DESC"),
        ("BoostBox", "BoostPackage", [cost("Currency", "super", 80)], [(3, items["boost_x2"])], 1.0, 0.0,
         "SHOP_BOOST_BOX", ""),
        ("DailyBoost", "DailyOffers", [cost("Currency", "super", 20, 0, 1)], [(1, items["boost_x2"])], 2.0, 0.0,
         "SHOP_BOOST_X2", ""),
        ("DailyInstant", "DailyOffers", [cost("Currency", "super", 40, 0, 1), cost("VideoAd", video, 0, 1, 1)],
         [(1, items["instant_4h"])], 1.0, 0.0, "SHOP_INSTANT_CASH_4H", ""),
        ("DailyChest", "DailyOffers", [cost("Currency", "super", 45, 0, 1)], [(1, items["chest_common"])], 1.0, 0.0,
         "SHOP_CHEST_COMMON", ""),
        ("InstantCash1h", "InstantCash", [cost("VideoAd", video, 0, 0, 5)], [(1, own["instant_1h"])], 1.0, 0.0,
         "SHOP_INSTANT_CASH_1H", ""),
        ("InstantCash4h", "InstantCash", [cost("Currency", "super", 20, 0, 0, 0, instant_prices)],
         [(1, items["instant_4h"])], 1.0, 0.0, "SHOP_INSTANT_CASH_4H", ""),
        ("InstantCash24h", "InstantCash", [cost("Currency", "super", 300)], [(1, own["instant_24h"])], 1.0, 0.0,
         "SHOP_INSTANT_CASH_24H", ""),
        ("HourlyInstant", "HourlyDeals", [cost("VideoAd", video, 0, 0, 3)], [(3, own["instant_1h"])], 1.0, 0.0,
         "SHOP_INSTANT_CASH_1H", ""),
        ("Chest_Common", "Chests", [cost("Currency", "super", 60)], [(1, items["chest_common"])], 1.0, 0.0,
         "SHOP_CHEST_COMMON", ""),
        ("Chest_Rare", "Chests", [cost("Currency", "super", 150)], [(1, own["chest_rare"])], 1.0, 0.0,
         "SHOP_CHEST_RARE", ""),
        ("Chest_Epic", "Chests", [cost("Currency", "super", 400)], [(1, own["chest_epic"])], 1.0, 0.0,
         "SHOP_CHEST_EPIC", ""),
        ("ChestsBundle", "ChestsSpecial", [cost("Currency", "super", 300, 0, 1)],
         [(3, items["chest_common"]), (1, own["chest_rare"])], 1.0, 0.0, "SHOP_CHEST_BUNDLE", "x2"),
        ("ResearchPointBundle_50", "ResearchPointSpecial", [cost("Currency", "super", 350, 0, 1)],
         [(50, own["research_point"])], 1.0, 0.0, "SHOP_RESEARCH_POINTS", "x2"),
    ]
    # The research page buys missing points as "ResearchPoint<n>_1x" packs, one per point.
    for n in range(1, 6):
        for quantity, cash, super_price in ((1, 10**5, 10), (5, 4 * 10**5, 45), (10, 7 * 10**5, 80)):
            rows.append(("ResearchPoint%d_%dx" % (n, quantity), "ResearchPoints",
                         [cost("Currency", "cash_map1", cash), cost("Currency", "super", super_price)],
                         [(quantity, own["research_point%d" % n])], 1.0, 0.0, "SHOP_RESEARCH_POINTS",
                         "SHOP_RESEARCH_WALLET"))
    packages = []
    for pid, layout, costs, content, prob, duration, name, desc in rows:
        packages.append(W.write("GameData/Shop/ShopPackage/" + pid, {
            "id": pid, "displayName": name, "desc": desc, "condition": "", "duration": duration,
            "costs": costs, "items": [{"quantity": q, "id": i.rsplit("/", 1)[-1], "asset": i} for q, i in content],
            "layoutGroupId": layout, "prefabId": "", "probability": prob, "sortingOrder": len(packages),
            "specialPackageId": "", "bgSprite": "", "prefab": ""}))
    W.write("GameData/Shop/ShopPackage/ShopPackageDataAsset", {"data": packages})
    W.write("GameData/Shop/shop_view_settings", {"shopViewGroups": ",".join(page_rows)})

    # A month of days; every seventh is rarer, and the seventh also grants a second reward.
    cycle = [items["super_100"], items["boost_x2"], items["instant_4h"], items["chest_common"], own["boost_x3"],
             items["super_500"], own["chest_rare"]]
    daily = [W.write("GameData/DailyReward/day_%d" % (d + 1), {
        "day": d + 1, "reward": cycle[d % 7].rsplit("/", 1)[-1], "rarity": 3 if d % 7 == 6 else 1 + (d % 7) // 3,
        "amount": 1}) for d in range(30)]
    daily.append(W.write("GameData/DailyReward/day_7_bonus", {"day": 7, "reward": "super_500", "rarity": 3, "amount": 1}))
    W.write("GameData/DailyReward/DailyRewardDataAsset", {"data": daily})


def play_time(stage_row, shared):
    """Hours a player with managers on every machine needs to build every floor, buying greedily:
    the bottleneck first, otherwise the cheapest purchase. Income is the slowest of the three lines."""
    name, _, floors, value_mul, cost_mul = stage_row
    fcap, fload, fmove, fworkers = shared["floor"]["raw"]
    ecap, eload, emove, _ = shared["elevator"]["raw"]
    ccap, cload, cmove, cworkers = shared["cart"]["raw"]
    transport = [0] + geometric(TRANSPORT_COST_BASE * cost_mul, TRANSPORT_COST_GROWTH, WAREHOUSE_LEVELS - 1)

    def floor_costs(k):
        return [0 if k == 0 else floor_build_cost(k, cost_mul)] + geometric(FLOOR_LEVEL_BASE * cost_mul * FLOOR_COST_GROWTH ** k, LEVEL_COST_GROWTH, FLOOR_LEVELS - 1, start=1)
    costs = [floor_costs(k) for k in range(floors)]
    levels = [1] + [0] * (floors - 1)
    elevator, warehouse = 1, 1
    t, cash = 0.0, 0

    def floor_rate(k):
        lv = levels[k]
        if lv == 0:
            return 0.0
        cycle = 2 * (SOURCE_TO_LINE + LINE_TO_STORAGE) * SCALE / fmove[lv] + 2 * fcap[lv] * SCALE / fload[lv]
        return fworkers[lv] * fcap[lv] * FLOOR_VALUE_GROWTH ** k / cycle

    def rates():
        built = sum(1 for lv in levels if lv > 0)
        prod = sum(floor_rate(k) for k in range(floors))
        ecycle = 2 * (FLOOR_SPACING * built + ELEVATOR_TO_STORAGE) * SCALE / emove[elevator] + 2 * ecap[elevator] * SCALE / eload[elevator]
        ccycle = 2 * (STORAGE_TO_CARTS + CARTS_TO_SINK) * SCALE / cmove[warehouse] + 2 * ccap[warehouse] * SCALE / cload[warehouse]
        return prod, ecap[elevator] / ecycle, cworkers[warehouse] * ccap[warehouse] / ccycle

    purchases = 0
    while any(lv == 0 for lv in levels) and t < 1e9:
        prod, lift, carts = rates()
        income = min(prod, lift, carts) * value_mul
        if lift <= prod and lift <= carts and elevator < ELEVATOR_LEVELS:
            price, buy = transport[elevator], ("e", 0)
        elif carts <= prod and warehouse < WAREHOUSE_LEVELS:
            price, buy = transport[warehouse], ("w", 0)
        else:
            options = [(costs[k][levels[k]], k) for k in range(floors) if levels[k] < FLOOR_LEVELS and (k == 0 or levels[k - 1] > 0)]
            price, k = min(options)
            buy = ("f", k)
        t += max(0, price - cash) / income
        cash = max(0, cash - price)
        purchases += 1
        if buy[0] == "e":
            elevator += 1
        elif buy[0] == "w":
            warehouse += 1
        else:
            levels[buy[1]] += 1
    return t / 3.6e6, purchases, levels, elevator, warehouse


# ---- texts and the research page's node art -------------------------------------------

# Border colour (r, g, b, a) and background sprite of each research branch.
# Each tree in the colour of its column on the page and of its research points.
RESEARCH_BRANCH_LOOKS = {
    "Stage": ([1.0, 0.56, 0.0, 1.0], "Research/bg_yellow"),
    "Managers": ([0.90, 0.32, 0.0, 1.0], "Research/bg_orange"),
    "Global": ([0.08, 0.40, 0.75, 1.0], "Research/bg_blue"),
    "Production": ([0.56, 0.14, 0.67, 1.0], "Research/bg_purple"),
    "Transport": ([0.18, 0.49, 0.20, 1.0], "Research/bg_green"),
}


def build_research_node_assets(tree_paths):
    """One look per research node, named like the node, for the research page."""
    items = []
    for path in tree_paths:
        with open(os.path.join(ROOT, "..", path + ".json")) as f:
            tree = json.load(f)
        for name, node in tree["nodes"].items():
            color, background = RESEARCH_BRANCH_LOOKS[node["type"]]
            items.append(W.write("GameDataAsset/ResearchNodeAsset/" + name, {
                "contentItemImage": "Research/" + name, "itemBackground": background, "borderColor": color}))
    W.write("GameDataAsset/ResearchNodeAsset/ResearchTreeNodeListItemDataAsset", {"data": items})


# ---- objectives: the goals of the chain, each a tutorial of its own ----------------------

OBJECTIVE_STAGE = "stage1"
OBJECTIVE_REWARD_CURRENCY = "super"
AWAIT_NODE_LEVEL, AWAIT_UNLOCKED_BARRIER = 3, 4
# The node a task names: a line is its floor's worker node; the lift and the warehouse their own.
OBJECTIVE_NODES = {"lift": "Elevator", "warehouse": "WarehouseComposite"}


def objective_condition(task):
    """The step that waits until the player has done what the task asks."""
    kind = task[0]
    if kind == "level":
        _, what, line, level = task
        node = "WorkerComposite_%02d" % line if what == "line" else OBJECTIVE_NODES[what]
        return {"type": "AwaitNodeStep", "name": "AwaitLevel", "awaitType": AWAIT_NODE_LEVEL,
                "stageId": OBJECTIVE_STAGE, "nodeId": node, "intValue": level}
    if kind == "build":
        return {"type": "AwaitNodeStep", "name": "AwaitLine", "awaitType": AWAIT_NODE_LEVEL,
                "stageId": OBJECTIVE_STAGE, "nodeId": "WorkerComposite_%02d" % task[1], "intValue": 1}
    if kind == "barrier":
        return {"type": "AwaitNodeStep", "name": "AwaitBarrier", "awaitType": AWAIT_UNLOCKED_BARRIER,
                "stageId": OBJECTIVE_STAGE, "nodeId": "WorkerComposite_%02d" % task[1]}
    if kind == "cash":
        currency = next(s[1] for s in MAPS if s[0] == next(r[1] for r in STAGES if r[0] == OBJECTIVE_STAGE))
        return {"type": "AwaitWalletStep", "name": "AwaitCash", "currencyId": currency, "amount": task[1]}
    if kind == "stage":
        return {"type": "AwaitStageStep", "name": "AwaitStage", "stageId": task[1]}
    raise ValueError("unknown objective task %r" % (task,))


def build_objectives():
    """Objective<N>: the task notice beside the wait for the task, then the reward. Returns the
    paths, in number order, for the tutorial list."""
    paths = []
    for number, (task, reward) in sorted(content_texts.OBJECTIVE_TASKS.items()):
        steps = [
            {"type": "ParallelStep", "name": "Task", "AwaitAllSteps": False, "Steps": [
                {"type": "TaskNoticeStep", "name": "Notice", "Key": "objective_%d" % number},
                objective_condition(task)]},
            {"type": "GiveCurrencyStep", "name": "Reward", "id": OBJECTIVE_REWARD_CURRENCY, "amount": reward,
             "localizationKey": "objective_reward"},
        ]
        paths.append(W.write("GameData/Tutorials/Objective%d" % number, {"steps": steps}))
    return paths


def build_tutorial_list(paths):
    W.write("GameData/Tutorials/TutorialDataAsset", {"tutorials": paths})


def build_localizations():
    """One text table per category and locale: GameData/Localizations/<code>/<category>."""
    for i, code in enumerate(content_texts.LOCALES):
        for category, rows in content_texts.TEXTS.items():
            W.write("GameData/Localizations/%s/%s" % (code, category),
                    {"keys": [key for key, _ in rows], "values": [texts[i] for _, texts in rows]})


def main():
    if "--check" in sys.argv:
        shared = {"floor": worker_curves_raw(FLOOR_LEVELS, CAPACITY_BASE, CAPACITY_GROWTH, FLOOR_WORKER_MILESTONES, 2.0, 0.004, 0.001),
                  "elevator": worker_curves_raw(ELEVATOR_LEVELS, TRANSPORT_CAPACITY_BASE, TRANSPORT_CAPACITY_GROWTH, [], 1.5, 0.012, 0.0005),
                  "cart": worker_curves_raw(WAREHOUSE_LEVELS, TRANSPORT_CAPACITY_BASE, TRANSPORT_CAPACITY_GROWTH, CART_MILESTONES, 1.5, 0.006, 0.0005)}
        for stage_row in STAGES:
            hours, purchases, levels, e, w = play_time(stage_row, shared)
            print("%-13s %2d floors: %6.1f h, %5d purchases, elevator %d, warehouse %d, floor levels %s" % (
                stage_row[0], stage_row[2], hours, purchases, e, w, levels[:3] + ["..."] + levels[-2:]))
        return
    build_all()
    build_tutorial_list(build_objectives())
    build_localizations()
    print("wrote %d files, %.1f MB" % (W.files, W.bytes / 1e6))


if __name__ == "__main__":
    main()
