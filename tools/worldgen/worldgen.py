#!/usr/bin/env python3
"""worldgen: writes the game's worlds, stage records and land templates.

    python3 tools/worldgen/worldgen.py            # rewrites the files under content/, docs/economy.md
    python3 tools/worldgen/worldgen.py --check    # exits 1 if a written file would change

Each land is a short script of course sections (LANDS below). A section places its objects ahead
of a cursor that stands on the top of the last platform reached, and appends the route hints the
autopilot follows: where to run, jump, wait for a mover, climb, fly. The numbers stay inside the
character's jump (Datas/Configs/PlayerMoveConfigs: jump force 8, gravity 20, run 5 units/s):
an apex of 1.6 units and about 4 units of travel from take-off to landing at the same height, so
gaps stay at or below 2.4 units and steps up at or below 1.0.

Each land also gets its pickups (coins along the route, bonus coins on a ledge off it, offers on
bays beside it before the section they help with), and docs/economy.md is written from them.

Colour code, the same in every land: red kills, green is a checkpoint, blue carries, yellow
throws. Plain platforms wear the world's platform material, never one of those colours.
Generated files are committed; run `obby --validate` after changing this script. Objects placed
by hand in a land (pickups, coins, offers) go under its top-level "Placed" object, which the
generator keeps as it is.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# Largest gap (edge to edge) and step up a land may ask of a plain jump.
MAX_GAP = 2.4
MAX_RISE = 1.0

# Coins float at chest height (the character's capsule is 2 units tall) and lie every
# ROUTE_COIN_SPACING units along level legs of the route.
COIN_HEIGHT = 0.8
ROUTE_COIN_SPACING = 2.0
BOOSTER_RECORDS = {"Shield": "Datas/Boosters/Shield", "HighJump": "Datas/Boosters/HighJump",
                   "DoubleJump": "Datas/Boosters/DoubleJump"}
FLYING_VEHICLES = ("Jetpack", "HoverBike")


class Land:
    """Builds one land template: objects under the root, hints under "Route"."""

    def __init__(self, world, index, platform_material):
        self.world = world
        self.index = index
        self.record = f"Datas/Stages/W{world}_Stage{index}"
        self.mat = platform_material
        self.objects = []
        self.hints = []
        self.serial = 0
        # The cursor: centre of the top face of the platform the character last stands on, and
        # the half depth of that platform (its far edge is at z + half).
        self.x, self.y, self.z, self.half = 0.0, 0.0, 0.0, 2.0
        self.width = 4.0  # width of the platform under the cursor (the start pad's)
        self.min_y = 0.0
        self.extent_x = 3.0
        self.placed = []
        # Top faces of the solid boxes (x0, x1, z0, z1, top) and the hazards' areas (x0, x1, z0,
        # z1): where a coin may lie and where a side platform may not.
        self.floors = [(-2.0, 2.0, -2.0, 2.0, 0.0, -1.0)]
        self.hazards = []
        # Areas where no route coin is laid though the ground would hold one.
        self.coinless = []
        # Pickups and offers, written under "Pickups"; `offers` and `coin_count` feed the report.
        self.pickups = []
        self.offers = []
        self.coin_count = {"route": 0, "bonus": 0}
        # Seconds spent on movers (waiting to board, riding), for the economy report.
        self.ride_time = 0.0

    # ---- helpers -------------------------------------------------------------------------
    def uid(self, stem):
        self.serial += 1
        return f"{stem}{self.serial}"

    def box(self, name, pos, size, material, extra=None, solid=True, obj_id=None):
        comps = [{"type": "MeshRenderer", "primitive": "Box", "materials": [material], "size": size}]
        if solid:
            comps.append({"type": "BoxCollider", "size": size})
        comps += extra or []
        entry = {"name": name, "transform": {"position": r3(pos)}, "components": comps}
        if obj_id:
            entry["id"] = obj_id
        self.objects.append(entry)
        self.min_y = min(self.min_y, pos[1] - size[1])
        self.extent_x = max(self.extent_x, abs(pos[0]) + size[0] / 2)
        if solid:
            self.floors.append((pos[0] - size[0] / 2, pos[0] + size[0] / 2, pos[2] - size[2] / 2,
                                pos[2] + size[2] / 2, pos[1] + size[1] / 2, pos[1] - size[1] / 2))
        return entry

    def hazard(self, x, z, w, d):
        self.hazards.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2))

    def hint(self, mark, pos, mover=None, radius=None):
        comp = {"type": "RouteHintC2", "mark": mark}
        if mover:
            comp["mover"] = "#" + mover
        if radius is not None:
            comp["radius"] = radius
        self.hints.append({"name": f"Hint {len(self.hints)} {mark}",
                           "transform": {"position": r3(pos)}, "components": [comp]})

    def platform(self, gap, size=(3.0, 3.0), rise=0.0, dx=0.0, name="Platform", material=None,
                 mark="Jump", thickness=1.0):
        """A plain platform `gap` units beyond the current one's far edge (0: touching)."""
        assert gap <= MAX_GAP and rise <= MAX_RISE, (self.record, gap, rise)
        w, d = size
        cz = self.z + self.half + gap + d / 2
        top = self.y + rise
        cx = self.x + dx
        self.box(self.uid(name + " "), (cx, top - thickness / 2, cz), [w, thickness, d],
                 material or self.mat)
        self.hint(mark if gap > 0 or rise > 0.3 else "Run", (cx, top, cz))
        self.x, self.y, self.z, self.half, self.width = cx, top, cz, d / 2, w

    def floor(self, length, width=3.0, name="Walk"):
        """A platform that continues the current one (no gap), `length` deep."""
        self.platform(0, (width, length), name=name, mark="Run")

    # ---- sections --------------------------------------------------------------------------
    def hops(self, count, gap, size=2.6, zigzag=0.0, rise=0.0):
        for i in range(count):
            dx = zigzag if i % 2 == 0 else -zigzag
            self.platform(gap, (size, size), rise=rise, dx=dx)

    def centre(self, gap=1.2):
        """A platform back on the land's axis (x = 0)."""
        self.platform(gap, (3.0, 3.0), dx=-self.x)

    def trap_floor(self, length, width=5.0):
        """A wide floor with red trap tiles on alternate sides; the route weaves between them."""
        self.platform(0.8, (width, length), name="Trap Floor", mark="Jump")
        self.hints.pop()  # its centre touches a tile: the route lands beside the first one
        start = self.z - length / 2
        tile = width / 2 - 0.5  # a lane of 1 unit stays clear down the middle
        for i in range(int(length // 2.5)):
            side = -1 if i % 2 == 0 else 1
            tz = start + 1.25 + i * 2.5
            self.objects.append(template("Prefabs/Course/TrapGround",
                                         (self.x + side * (0.5 + tile / 2), self.y - 0.24, tz),
                                         name=self.uid("Trap Tile "), size_note=(tile, 2.0)))
            self.hazard(self.x + side * (0.5 + tile / 2), tz, tile, 2.0)
            # The safe half, beside the tile.
            self.hint("Jump" if i == 0 else "Run", (self.x - side * (width / 4), self.y, tz))
        self.hint("Run", (self.x, self.y, self.z + length / 2 - 0.8))

    def lava_hops(self, count, gap, size=2.2, zigzag=1.0):
        """Small platforms over a lava pool: a fall into it kills with no revive."""
        z0 = self.z + self.half
        for i in range(count):
            self.platform(gap, (size, size), dx=zigzag if i % 2 == 0 else -zigzag, name="Stepping Stone")
        z1 = self.z - self.half
        length = z1 - z0 + 2 * gap
        self.objects.append(template("Prefabs/Course/DeadlyStream", (0, self.y - 2.0, (z0 + z1) / 2),
                                     name=self.uid("Lava "), size_note=(2 * self.extent_x + 2, length)))
        self.min_y = min(self.min_y, self.y - 2.4)

    def hole_check(self, z0, z1):
        """Logs a fall into the gap between z0 and z1 (the deadly volume below ends it)."""
        self.objects.append(template("Prefabs/Course/HoleCheck", (0, self.y - 5.0, (z0 + z1) / 2),
                                     name=self.uid("Hole Check ")))

    def glass_bridge(self, count, gap=0.9, fade=0.8):
        """Glass panes that hold for `fade` seconds and break: keep jumping."""
        for i in range(count):
            cz = self.z + self.half + gap + 1.25
            pane = {"name": self.uid("Glass "), "transform": {"position": r3((self.x, self.y - 0.1, cz))},
                    "components": [
                        {"type": "MeshRenderer", "id": self.uid("pane"), "primitive": "Box",
                         "materials": ["Materials/Course/GlassPane"], "size": [2.5, 0.2, 2.5]},
                        {"type": "BoxCollider", "size": [2.5, 0.2, 2.5]}]}
            pane["components"].append({"type": "GlassC2", "_renderer": "#" + pane["components"][0]["id"],
                                       "brokenGlass": "Prefabs/Effects/GlassShards", "timeFade": fade,
                                       "breakSound": "Audio/glass_break"})
            self.objects.append(pane)
            self.hint("Jump", (self.x, self.y, cz))
            self.z, self.half, self.width = cz, 1.25, 2.5
        self.hole_check(self.z - count * 3.4, self.z)

    def vanish_fork(self, count, gap=1.0):
        """Two lanes of look-alike tiles; the lilac ones vanish under the feet."""
        for i in range(count):
            real = 1 if (i * 7 + self.index) % 3 else -1
            cz = self.z + self.half + gap + 1.25
            self.box(self.uid("Tile "), (self.x + real * 1.6, self.y - 0.25, cz), [2.5, 0.5, 2.5], self.mat)
            decoy = template("Prefabs/Course/DisapearGround", (self.x - real * 1.6, self.y - 0.25, cz),
                             name=self.uid("Vanishing Tile "))
            self.hazard(self.x - real * 1.6, cz, 2.5, 2.5)
            self.objects.append(decoy)
            self.hint("Jump", (self.x + real * 1.6, self.y, cz))
            self.z, self.half, self.width = cz, 1.25, 2.5
        self.hole_check(self.z - count * 3.5, self.z)
        self.x_after_fork()

    def x_after_fork(self):
        # The cursor's x follows the last real tile.
        self.x = self.hints[-1]["transform"]["position"][0]

    def spikes(self):
        """A wide floor with spikes in the middle; the route passes on the left."""
        self.platform(1.0, (5.0, 5.0), dx=-self.x, name="Spike Floor")
        self.hints.pop()  # the floor's middle is next to the spikes: land on the left
        self.objects.append(template("Prefabs/Course/Spikes", (self.x + 1.0, self.y, self.z),
                                     name=self.uid("Spikes ")))
        self.hazard(self.x + 1.0, self.z, 2.0, 2.0)
        self.hint("Jump", (self.x - 1.6, self.y, self.z - 1.2))
        self.hint("Run", (self.x - 1.6, self.y, self.z))
        self.hint("Run", (self.x - 1.4, self.y, self.z + 2.0))

    def hidden_trap(self):
        """Hidden spikes on the straight line across a floor; a careful player keeps right."""
        self.platform(1.0, (5.0, 6.0), dx=-self.x, name="Quiet Floor")
        self.hints.pop()  # the hidden spikes sit in the floor's middle
        self.objects.append(template("Prefabs/Course/HiddenSpikes", (self.x, self.y, self.z),
                                     name=self.uid("Hidden Spikes ")))
        self.hazard(self.x, self.z, 2.0, 2.0)
        self.hint("Jump", (self.x + 1.7, self.y, self.z - 1.6))
        self.hint("Run", (self.x + 1.7, self.y, self.z + 1.5))
        self.hint("Run", (self.x, self.y, self.z + 2.4))

    def chain(self):
        """Three switch grounds open three doors; step on them in order."""
        self.platform(1.0, (9.0, 4.0), dx=-self.x, name="Chain Floor")
        base_z = self.z
        ids = [self.uid("chain") for _ in range(3)]
        doors = [self.uid("door") for _ in range(3)]
        marks = [self.uid("mark") for _ in range(3)]
        for i in range(3):
            gx = -3.0 + 3.0 * i
            comp = {"type": "DisableObjectGround", "target": "#" + doors[i], "effect": "#" + marks[i]}
            if i < 2:
                comp["nextGround"] = "#" + ids[i + 1]
            else:
                comp["nextGround"] = "#" + ids[0]
            if i == 0:
                comp["defaultActive"] = True
            comp["id"] = ids[i]
            self.objects.append({"name": self.uid("Switch Ground "),
                                 "transform": {"position": r3((gx, self.y + 0.1, base_z))},
                                 "components": [
                                     {"type": "MeshRenderer", "primitive": "Box",
                                      "materials": ["Materials/Course/ChainGround"], "size": [2.4, 0.2, 2.4]},
                                     {"type": "BoxCollider", "size": [2.4, 0.2, 2.4]}, comp],
                                 "children": [{"id": marks[i], "name": "Marker",
                                               "transform": {"position": [0, 0.12, 0]},
                                               "components": [{"type": "MeshRenderer", "primitive": "Box",
                                                               "materials": ["Materials/Course/ChainMarker"],
                                                               "size": [1.8, 0.04, 1.8]}]}]})
            self.hint("Run", (gx, self.y + 0.2, base_z))
        self.y += 0.0
        # The doors stand one behind the other on a short corridor; a wall too high to climb.
        self.floor(4.0, width=3.0, name="Corridor")
        for i in range(3):
            self.box(self.uid("Door "), (0, self.y + 2.0, self.z - 1.5 + 1.5 * i), [3.0, 4.0, 0.3],
                     "Materials/Course/Barrier", obj_id=doors[i])
        self.hint("Run", (0, self.y, self.z + 1.6))

    def lift(self, height):
        """A lift up `height` units; it starts when the character steps on."""
        lift_id = self.uid("lift")
        cz = self.z + self.half + 1.6
        rig = template("Prefabs/Course/Lift", (self.x, self.y - 0.15, cz), name=self.uid("Lift "),
                       obj_id=lift_id, overrides={"#end": {"transform": {"position": [0, height, 0]}}})
        self.objects.append(rig)
        deck = f"{lift_id}/platform"
        self.ride_time += prefab_field("Course/Lift", "LiftC2", "timeMove")
        self.hint("Run", (self.x, self.y, cz))
        self.hint("WaitForMover", (self.x, self.y - 0.15 + height, cz), mover=deck, radius=0.15)
        self.y += height
        self.z, self.half, self.width = cz, 1.5, 3.0
        self.platform(1.0, (3.0, 3.0), name="Lift Top")
        reset = self.uid("Lift Reset ")
        self.objects.append({"name": reset, "transform": {"position": r3((self.x, self.y - height + 0.5, cz - 2.6))},
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 1, 0.6]},
                                            {"type": "TransportReseterC2", "transporter": f"#{lift_id}/lift"}]})

    def patrol(self, span, time_move=2.5):
        """A blue platform sweeping back and forth across a gap of `span` units."""
        pid = self.uid("patrol")
        near = self.z + self.half + 1.7
        rig = template("Prefabs/Course/MovingPlatform", (self.x, self.y - 0.15, near), name=self.uid("Patrol "),
                       obj_id=pid, overrides={"#points_1": {"transform": {"position": [0, 0, span]}},
                                              "#mover": {"timeMove": time_move}})
        self.objects.append(rig)
        deck = f"{pid}/platform"
        self.ride_time += 2 * time_move  # on average half a round trip to board, then the ride
        self.hint("WaitForMover", (self.x, self.y - 0.15, near), mover=deck, radius=0.5)
        self.hint("Jump", (self.x, self.y, near), mover=deck)
        self.hint("WaitForMover", (self.x, self.y - 0.15, near + span), mover=deck, radius=0.5)
        self.z, self.half = near + span, 1.5
        self.platform(0.6, (3.0, 3.0), name="Landing")

    def elevator(self, height, time_move=2.0):
        """A platform riding up and down for ever (its travel marked for the editor)."""
        pid = self.uid("elevator")
        cz = self.z + self.half + 1.7
        rig = template("Prefabs/Course/MovingPlatform", (self.x, self.y - 0.15, cz), name=self.uid("Elevator "),
                       obj_id=pid, overrides={"#points_1": {"transform": {"position": [0, height, 0]}},
                                              "#mover": {"timeMove": time_move}})
        rig["components"] = [{"type": "UpDownObject", "distance": height}]
        self.objects.append(rig)
        deck = f"{pid}/platform"
        self.ride_time += 2 * time_move
        self.hint("WaitForMover", (self.x, self.y - 0.15, cz), mover=deck, radius=0.3)
        self.hint("Jump", (self.x, self.y, cz), mover=deck)
        self.hint("WaitForMover", (self.x, self.y - 0.15 + height, cz), mover=deck, radius=0.25)
        self.y += height
        self.z, self.half = cz, 1.5
        self.platform(0.8, (3.0, 3.0), name="Elevator Top")

    def ship(self, length, speed=3.0):
        """A boat that sails over the void once the character steps aboard."""
        sid = self.uid("ship")
        cz = self.z + self.half + 2.1
        rig = template("Prefabs/Course/Ship", (self.x, self.y - 0.15, cz), name=self.uid("Ship "), obj_id=sid,
                       overrides={"#route_1": {"transform": {"position": [0, 0, length]}},
                                  "#boat": {"speed": speed}})
        self.objects.append(rig)
        deck = f"{sid}/ship"
        self.ride_time += length / speed
        self.hint("Run", (self.x, self.y, cz))
        self.hint("WaitForMover", (self.x, self.y - 0.15, cz + length), mover=deck, radius=0.2)
        self.z, self.half = cz + length, 2.0
        self.platform(0.8, (3.0, 3.0), name="Pier")

    def spring(self, height, bomb=False):
        """A yellow spring (or a bomb that throws once) up to a ledge `height` above."""
        cz = self.z + self.half + 1.4
        if bomb:
            self.objects.append(template("Prefabs/Course/SpringBomb", (self.x, self.y + 0.2, cz),
                                         name=self.uid("Spring Bomb ")))
            self.hint("Jump", (self.x, self.y + 0.9, cz))
        else:
            self.objects.append(template("Prefabs/Course/Spring", (self.x, self.y + 0.15, cz),
                                         name=self.uid("Spring ")))
            self.hint("Jump", (self.x, self.y + 0.3, cz))
        top = self.y + height
        pz = cz + 2.8
        self.box(self.uid("High Ledge "), (self.x, top - 0.5, pz), [3.0, 1.0, 3.0], self.mat)
        self.hint("Run", (self.x, top, pz))
        self.y, self.z, self.half, self.width = top, pz, 1.5, 3.0

    def spiral(self, steps=5, radius=3.2, step_height=0.8, step_angle=45):
        """Spiral stairs half round a pillar: the treads are laid out as SpiralSortC2 (and
        `obby-route spiral`) lays them, far enough apart that a tread never hangs over the
        head of a character standing on the one below."""
        cz = self.z + self.half + radius + 0.7 + 0.5
        base_y = self.y + 0.4 - 0.125
        rig = {"name": self.uid("Spiral Stairs "), "transform": {"position": r3((self.x, base_y, cz)),
                                                                   "rotation": [0, 180, 0]},
               "components": [{"type": "SpiralSortC2", "stepHeight": step_height, "stepAngle": step_angle}],
               "children": []}
        for k in range(steps):
            rig["children"].append({"name": f"Step {k}", "transform": {"position": r3((0, step_height * k, 0)),
                                                                         "rotation": [0, step_angle * k, 0]},
                                    "children": [{"name": "Tread", "transform": {"position": [0, 0, radius]},
                                                  "components": [
                                                      {"type": "MeshRenderer", "primitive": "Box",
                                                       "materials": [self.mat], "size": [1.2, 0.25, 1.4]},
                                                      {"type": "BoxCollider", "size": [1.2, 0.25, 1.4]}]}]})
        self.objects.append(rig)
        top = base_y + step_height * (steps - 1) + 0.125
        self.box(self.uid("Pillar "), (self.x, (self.y + top) / 2 - 0.5, cz), [0.8, top - self.y + 1, 0.8],
                 "Materials/Pillar")
        for k in range(steps):
            a = math.radians(step_angle * k + 180)
            self.hint("Jump", (self.x + radius * math.sin(a), base_y + step_height * k + 0.125,
                               cz + radius * math.cos(a)))
        last = self.hints[-1]["transform"]["position"]
        self.x, self.y, self.z, self.half = last[0], top, last[2], 0.7
        self.platform(1.0, (3.0, 3.0), dx=-self.x, name="Stair Top")

    def wind_walk(self, length=8.0, side=1, strength=6.0):
        """A walkway with a side wind across it (white streaks): it pushes the character toward
        one edge at about strength / 3 units a second (the push fades at EnvReduceSpeed 3), well
        under the run speed, so steering into it holds the line."""
        self.platform(1.0, (5.0, length), dx=-self.x, name="Windy Walk")
        self.hints.pop()  # the route walks the walkway's length, not to its middle
        rotation = [0, 90 if side > 0 else -90, 0]
        self.objects.append(template("Prefabs/Course/WindVolume", (self.x, self.y, self.z),
                                     name=self.uid("Side Wind "), rotation=rotation,
                                     overrides={"#box": {"size": r3((length - 1.0, 3.0, 5.0)),
                                                         "center": [0, 1.5, 0]},
                                                "#force": {"constForce": strength}}))
        start = self.z - length / 2
        self.hint("Jump", (self.x, self.y, start + 1.0))
        self.hint("Run", (self.x, self.y, self.z))
        self.hint("Run", (self.x, self.y, self.z + length / 2 - 1.0))

    def updraft_gap(self, gap=2.2, strength=14.0):
        """A gap with an updraft rising out of it: the jump across floats higher and longer."""
        z0 = self.z + self.half
        self.objects.append(template("Prefabs/Course/WindVolume", (self.x, self.y - 3.0, z0 + gap / 2),
                                     name=self.uid("Updraft "), rotation=[-90, 0, 0],
                                     overrides={"#box": {"size": r3((3.0, gap, 6.0)), "center": [0, 0, 3.0]},
                                                "#force": {"constForce": strength}}))
        self.platform(gap, (3.0, 4.0), name="Updraft Landing")

    def flight(self, gap=6.0, rise=4.0, alternative=None):
        """A jetpack on a stand before a chasm to a ledge too high to jump to: the vehicle's offer
        gives flight, and the route flies across and up (the jetpack lasts 15 s, enough for the
        solid floors that follow)."""
        self.platform(1.0, (4.0, 4.0), dx=-self.x, name="Jetpack Pad")
        self.hints.pop()  # the route jumps to the stand itself, below
        self.objects.append(template("Prefabs/Pickups/VehiclePoint", (self.x, self.y, self.z),
                                     name=self.uid("Jetpack Stand "),
                                     overrides={"#point": {"currentVehicle": "Datas/Vehicles/Jetpack"}}))
        self.offers.append("Jetpack")
        if alternative:
            # Another flying vehicle beside the pad, for a player who would rather ride.
            self.offer(alternative)
        # Land on the pad short of the stand, then walk in: a jump pressed with the jetpack on
        # would fly the character up off the pad.
        self.hint("Jump", (self.x, self.y, self.z - 1.3))
        self.hint("Run", (self.x, self.y, self.z))
        z0 = self.z + self.half
        cz = z0 + gap + 1.5
        top = self.y + rise
        self.hint("Fly", (self.x, self.y + rise * 0.6, z0 + gap * 0.4), radius=1.0)
        self.hint("Fly", (self.x, top + 0.6, cz), radius=1.0)
        self.box(self.uid("Sky Ledge "), (self.x, top - 0.5, cz), [3.0, 1.0, 3.0], self.mat)
        self.hint("Run", (self.x, top, cz))
        self.y, self.z, self.half = top, cz, 1.5
        self.floor(6.0, name="Sky Walk")

    def climb(self, height=1.7):
        """A wall to climb: too high to jump onto, its top edge within reach of the hands."""
        self.floor(3.0)
        wz = self.z + self.half + 1.5
        self.box(self.uid("Climbing Wall "), (self.x, self.y + height / 2, wz), [3.0, height, 3.0], self.mat)
        self.hint("Climb", (self.x, self.y + height, wz))
        self.y += height
        self.z, self.half, self.width = wz, 1.5, 3.0

    def exit(self, gap, next_rise):
        """The last platform; the next land's start pad lies `gap` beyond it. Returns the offset
        of the next land's origin (its checkpoint)."""
        self.platform(1.0, (3.0, 3.0), dx=-self.x, name="Exit")
        # No coin here: the next land's camera starts right behind its checkpoint, where a coin
        # on this platform would fill the view.
        self.coinless.append((self.x - 1.5, self.x + 1.5, self.z - 1.5, self.z + 1.5))
        nz = self.z + self.half + gap + 2.0
        self.hint("Jump", (0, self.y + next_rise, nz))
        return (0.0, self.y + next_rise, nz)

    # ---- pickups and offers ----------------------------------------------------------------
    # Offers stand on a bay that touches the side of the platform under the cursor, so the
    # player walks in on purpose and the route (and the autopilot) passes them by. Bonus coins
    # sit on a ledge a short jump off to the side. Both are placed before the section they help
    # with; route coins are laid along the route at the end (route_coins).
    def is_free(self, x0, x1, z0, z1, eps=1e-6):
        """No floor, hazard or offer of the land reaches into the rectangle."""
        for rect in self.floors + self.hazards:
            a0, a1, b0, b1 = rect[:4]
            if a0 < x1 - eps and x0 < a1 - eps and b0 < z1 - eps and z0 < b1 - eps:
                return False
        return True

    def next_side(self):
        # Away from the land's axis, so the bay never stands where the next zigzag hop lands;
        # alternating by land on the axis.
        if abs(self.x) > 0.01:
            return 1 if self.x > 0 else -1
        return 1 if self.index % 2 else -1

    def side_pad(self, name, size, gap, rise, side=None):
        """A platform `gap` beyond the side edge of the platform under the cursor, its top `rise`
        higher, on `side` (-1 left, 1 right; unset: next_side, else the other side if that one is
        taken); returns the centre of its top."""
        assert gap <= MAX_GAP and rise <= MAX_RISE, (self.record, name, gap, rise)
        w, d = size
        sides = [side] if side else [self.next_side(), -self.next_side()]
        for sd in sides:
            cx = self.x + sd * (self.width / 2 + gap + w / 2)
            if self.is_free(cx - w / 2, cx + w / 2, self.z - d / 2, self.z + d / 2):
                break
        else:
            raise AssertionError((self.record, name, "overlaps the land on every side asked"))
        top = self.y + rise
        self.box(name, (cx, top - 0.5, self.z), [w, 1.0, d], self.mat)
        return (cx, top, self.z)

    def offer(self, what, side=None):
        """A booster ("Shield", "HighJump", "DoubleJump") or vehicle ("Scooter", "Pattin",
        "HoverBike", "Jetpack") on its stand, or an ad pad ("AdsPad"), on a bay beside the
        platform under the cursor."""
        x, y, z = self.side_pad(self.uid("Offer Bay "), (2.6, 2.6), 0.0, 0.0, side)
        if what == "AdsPad":
            entry = template("Prefabs/Pickups/AdsPad", (x, y, z), name=self.uid("Ad Pad "))
        elif what in BOOSTER_RECORDS:
            entry = template("Prefabs/Pickups/BoosterPoint", (x, y, z), name=self.uid(what + " Offer "),
                             overrides={"#point": {"booster": BOOSTER_RECORDS[what]}})
        else:
            entry = template("Prefabs/Pickups/VehiclePoint", (x, y, z), name=self.uid(what + " Offer "),
                             overrides={"#point": {"currentVehicle": f"Datas/Vehicles/{what}"}})
        self.pickups.append(entry)
        self.offers.append(what)

    def bonus(self, coins=3, gap=1.4, rise=0.6, side=None):
        """A small ledge a jump off to the side with a few coins on it: a reward for leaving the
        line."""
        x, y, z = self.side_pad(self.uid("Bonus Ledge "), (2.2, 2.2), gap, rise, side)
        for k in range(coins):
            dz = (k - (coins - 1) / 2) * 0.7
            self.coin((x, y, z + dz), "bonus")

    def coin(self, ground, kind):
        """A coin floating at the height of the character's chest above `ground`."""
        self.pickups.append(template("Prefabs/Pickups/Coin", (ground[0], ground[1] + COIN_HEIGHT, ground[2]),
                                     name=self.uid("Coin ")))
        self.coin_count[kind] += 1

    def ground_under(self, x, z, y, margin=0.35):
        """The top of the box whose top face is at height y and holds (x, z) with `margin` to
        spare, or None when the point is over a gap, a hazard or inside another box."""
        ground = None
        for x0, x1, z0, z1, top, bottom in self.floors:
            inside = x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin
            if inside and abs(top - y) < 0.05:
                ground = top
            elif x0 - 0.3 <= x <= x1 + 0.3 and z0 - 0.3 <= z <= z1 + 0.3 and bottom < y + 1.5 and top > y + 0.05:
                return None  # a wall or door stands here
        for x0, x1, z0, z1 in self.hazards:
            if x0 - 0.6 <= x <= x1 + 0.6 and z0 - 0.6 <= z <= z1 + 0.6:
                return None
        for x0, x1, z0, z1 in self.coinless:
            if x0 <= x <= x1 and z0 <= z <= z1:
                return None
        return ground

    def route_coins(self, spacing=ROUTE_COIN_SPACING):
        """Coins along the route: every `spacing` units where a leg between two hints runs level
        over solid ground, never over a hazard, a mover or the start pad, and one at each flight
        waypoint."""
        placed = []
        prev = (0.0, 0.0, 0.0)
        prev_on_mover = False
        for h in self.hints:
            pos = h["transform"]["position"]
            comp = h["components"][0]
            on_mover = "mover" in comp or comp["mark"] == "WaitForMover"
            if comp["mark"] == "Fly":
                self.coin((pos[0], pos[1] - COIN_HEIGHT, pos[2]), "route")
            elif comp["mark"] in ("Run", "Jump") and not on_mover and not prev_on_mover and abs(pos[1] - prev[1]) < 0.05:
                length = math.dist((prev[0], prev[2]), (pos[0], pos[2]))
                # From the hint back towards the last one, so every platform reached holds a coin.
                for k in range(int(length // spacing) + 1):
                    t = (length - k * spacing) / length if length > 0 else 1.0
                    x, z = prev[0] + (pos[0] - prev[0]) * t, prev[2] + (pos[2] - prev[2]) * t
                    if abs(x) < 2.0 and abs(z) < 2.0:
                        continue  # the start pad: the character appears there
                    if any(math.dist((x, z), q) < spacing * 0.75 for q in placed):
                        continue
                    top = self.ground_under(x, z, pos[1])
                    if top is not None:
                        self.coin((x, top, z), "route")
                        placed.append((x, z))
            prev, prev_on_mover = pos, on_mover

    def check_offers(self):
        # A flying vehicle only where the route flies: elsewhere it would carry the player past
        # the land's challenges (and the autopilot takes offers only where its route flies).
        flies = any(h["components"][0]["mark"] == "Fly" for h in self.hints)
        for what in self.offers:
            assert flies or what not in FLYING_VEHICLES, (self.record, what, "a flying vehicle off a flight route")

    # ---- the file ----------------------------------------------------------------------------
    def document(self, far_z, ending=None):
        children = [{"name": "Start Pad", "transform": {"position": [0, -0.5, 0]},
                     "components": [
                         {"type": "MeshRenderer", "primitive": "Box", "materials": [self.mat], "size": [4, 1, 4]},
                         {"type": "BoxCollider", "size": [4, 1, 4]}]},
                    checkpoint(self.record)]
        children += self.objects
        if ending:
            children += ending
        # The deadly volume: a fall anywhere ends under the land, well below its lowest floor.
        length = far_z + 8
        children.append({"name": "Deadly Volume", "id": "deadlyVolume",
                         "transform": {"position": r3((0, self.min_y - 10, far_z / 2))},
                         "components": [{"type": "BoxCollider", "isTrigger": True,
                                         "size": r3((2 * self.extent_x + 24, 2, length + 16))},
                                        {"type": "Trap"}]})
        children.append({"name": "Route", "children": self.hints})
        if self.pickups:
            children.append({"name": "Pickups", "children": self.pickups})
        children += self.placed
        return {"components": [{"type": "Stage", "Data": self.record, "CheckPoint": "#checkpoint"}],
                "children": children}


def placed_objects(rel):
    """The land's hand-placed objects (pickups, coins, offers): the children of its top-level
    "Placed" object, kept from the file as it is, so designers place them by hand and the
    generator never loses them."""
    path = os.path.join(CONTENT, rel)
    if not os.path.exists(path):
        return []
    with open(path) as f:
        doc = json.load(f)
    return [c for c in doc.get("children", []) if c.get("name") == "Placed"]


def prefab_field(name, component, field):
    """A component field of a template under content/Prefabs (searched through its tree)."""
    with open(os.path.join(CONTENT, "Prefabs", name + ".json")) as f:
        stack = [json.load(f)]
    while stack:
        node = stack.pop()
        for comp in node.get("components", []):
            if comp.get("type") == component and field in comp:
                return comp[field]
        stack += node.get("children", [])
    raise KeyError((name, component, field))


def r3(v):
    return [round(float(c), 3) + 0.0 for c in v]


def template(path, pos, name=None, obj_id=None, overrides=None, rotation=None, scale=None, size_note=None):
    entry = {"template": path}
    if obj_id:
        entry["id"] = obj_id
    if name:
        entry["name"] = name
    t = {"position": r3(pos)}
    if rotation:
        t["rotation"] = list(rotation)
    entry["transform"] = t
    if size_note:
        # Grounds are sized through their box, not the transform's scale.
        w, d = size_note
        entry.setdefault("overrides", {})
        entry["overrides"]["#box"] = {"size": r3((w, 0.5, d))}
        entry["overrides"]["#shape"] = {"size": r3((w, 0.5, d))}
    if overrides:
        entry.setdefault("overrides", {}).update(overrides)
    return entry


def checkpoint(record):
    return {"name": "CheckPoint", "id": "checkpointObject", "transform": {"position": [0, 0, 0]},
            "components": [
                {"type": "CheckPointC2", "id": "checkpoint", "Stage": record, "checkPointModel": "#flag",
                 "particle": "#burst", "reachAudio": "Audio/checkpoint", "groundRenderer": "#plate",
                 "unlockedGroundMaterial": "Materials/CheckpointUnlocked",
                 "lockedGroundMaterial": "Materials/CheckpointLocked"},
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.25, 0], "size": [3, 2.5, 3]}],
            "children": [
                {"name": "Plate", "transform": {"position": [0, 0.01, 0]},
                 "components": [{"type": "MeshRenderer", "id": "plate", "primitive": "Box",
                                 "materials": ["Materials/CheckpointLocked"], "size": [3, 0.04, 3]}]},
                {"name": "Flag", "id": "flag", "transform": {"position": [1.3, 0, 1.3]},
                 "children": [
                     {"name": "Pole", "transform": {"position": [0, 1.1, 0]},
                      "components": [{"type": "MeshRenderer", "primitive": "Cylinder",
                                      "materials": ["Materials/Pillar"], "size": [0.12, 2.2, 0.12]}]},
                     {"name": "Banner", "transform": {"position": [-0.35, 1.9, 0]},
                      "components": [{"type": "MeshRenderer", "primitive": "Box",
                                      "materials": ["Materials/Flag"], "size": [0.7, 0.45, 0.06]}]}]},
                {"name": "Burst", "transform": {"position": [0, 0.3, 0]},
                 "components": [{"type": "ParticleSystem", "id": "burst", "playOnAwake": False, "looping": False,
                                 "duration": 0.6, "rateOverTime": 0, "bursts": [{"time": 0, "count": 24}],
                                 "startLifetime": [0.5, 0.9], "startSpeed": [3, 5], "startSize": [0.12, 0.22],
                                 "startColor": "#7CF29C", "gravityModifier": 0.6, "coneAngle": 40}]}]}


def gate(z, y, next_world):
    return [{"name": "Next World Gate", "transform": {"position": r3((0, y, z))},
             "components": [{"type": "NextStageGate", "NextWorld": next_world},
                            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 1]}],
             "children": [
                 {"name": "Arch Left", "transform": {"position": [-1.6, 1.2, 0]},
                  "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/Gate"],
                                  "size": [0.25, 2.4, 0.25]}]},
                 {"name": "Arch Right", "transform": {"position": [1.6, 1.2, 0]},
                  "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/Gate"],
                                  "size": [0.25, 2.4, 0.25]}]},
                 {"name": "Arch Top", "transform": {"position": [0, 2.45, 0]},
                  "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/Gate"],
                                  "size": [3.45, 0.25, 0.25]}]}]}]


def finish(z, y, music, win_music):
    return [{"name": "Finish Zone", "transform": {"position": r3((0, y, z))},
             "components": [{"type": "TriggerWin", "bgSound": music, "bgWinSound": win_music, "VFXWin": "#winVfx"},
                            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 3]}],
             "children": [
                 {"name": "Finish Marker", "transform": {"position": [0, 0.02, 0]},
                  "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/FinishZone"],
                                  "size": [3, 0.04, 3]}]},
                 {"name": "Win VFX", "id": "winVfx", "active": False, "transform": {"position": [0, 0.2, 0]},
                  "components": [{"type": "ParticleSystem", "looping": True, "rateOverTime": 30,
                                  "startLifetime": [0.8, 1.4], "startSpeed": [2, 4], "startSize": [0.1, 0.2],
                                  "startColor": "#FFE066", "coneAngle": 30}]}]},
            {"name": "Restart Pad", "transform": {"position": r3((0, y - 0.5, z + 4.5))},
             "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/Pillar"],
                             "size": [3, 1, 3]}, {"type": "BoxCollider", "size": [3, 1, 3]}]},
            {"name": "Restart Zone", "transform": {"position": r3((0, y, z + 4.5))},
             "components": [{"type": "TriggerRestart"},
                            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2.6, 2, 2.6]}],
             "children": [{"name": "Restart Marker", "transform": {"position": [0, 0.02, 0]},
                           "components": [{"type": "MeshRenderer", "primitive": "Box",
                                           "materials": ["Materials/RestartZone"], "size": [2.6, 0.04, 2.6]}]}]}]


# ---- the worlds ---------------------------------------------------------------------------------
# Each world: id, name, theme (fog, sky, ground, platform material, music) and ten land scripts.
# Difficulty rises within a world: wider gaps, smaller stones, movers, then combinations.
WORLDS = [
    {"id": "world_meadow", "name": "Meadow", "theme": "theme_meadow", "themeName": "Meadow",
     "fog": "#D9E6F7", "sky": "Materials/SkyDay", "ground": "Materials/Ground", "platform": "Materials/Stone",
     "music": "Audio/music_calm_loop",
     # Offers stand before the section they help with: a shield before traps and lava, a high
     # jump before a tall step, a double jump before glass and wide gaps, skates or a scooter
     # before long runs and wide hops (vehicles run at 8 units/s, so jumps carry further).
     "lands": [
         lambda L: (L.hops(3, 1.0, 3.0), L.bonus(side=-1), L.hops(2, 1.4, 2.8, zigzag=1.0)),
         lambda L: (L.hops(2, 1.4, 2.8, rise=0.5), L.bonus(), L.offer("Shield"), L.trap_floor(7.5), L.centre()),
         lambda L: (L.offer("AdsPad"), L.hops(2, 1.6, 2.6, zigzag=1.2), L.offer("HighJump"), L.spring(3.5),
                    L.hops(2, 1.6, 2.6)),
         lambda L: (L.offer("Shield"), L.lava_hops(3, 1.4, 2.4), L.centre(), L.bonus(), L.spikes()),
         lambda L: (L.hops(2, 1.6, 2.4, zigzag=1.0), L.lift(3.0), L.bonus(), L.offer("DoubleJump"),
                    L.hops(2, 1.8, 2.4)),
         lambda L: (L.offer("DoubleJump"), L.glass_bridge(3), L.centre(), L.offer("AdsPad"), L.hidden_trap(),
                    L.bonus()),
         lambda L: (L.offer("Pattin"), L.chain(), L.wind_walk(8.0), L.hops(2, 1.8, 2.2, zigzag=1.2), L.bonus()),
         lambda L: (L.patrol(5.0), L.offer("DoubleJump"), L.vanish_fork(3), L.centre(), L.bonus()),
         lambda L: (L.offer("HighJump"), L.climb(), L.hops(2, 2.0, 2.2, zigzag=1.0), L.offer("AdsPad"),
                    L.spring(3.0, bomb=True)),
         lambda L: (L.offer("Shield"), L.lava_hops(3, 1.8, 2.2), L.centre(), L.bonus(), L.ship(8.0),
                    L.offer("Scooter"), L.hops(2, 2.0, 2.2)),
     ]},
    {"id": "world_dusk", "name": "Dusk", "theme": "theme_dusk", "themeName": "Dusk",
     "fog": "#F2B07A", "sky": "Materials/SkyDusk", "ground": "Materials/GroundDusk",
     "platform": "Materials/PlatformDusk", "music": "Audio/music_dusk_loop",
     "lands": [
         lambda L: (L.hops(3, 1.4, 2.8, zigzag=0.8), L.bonus(), L.offer("Shield"), L.spikes()),
         lambda L: (L.offer("Shield"), L.trap_floor(10.0), L.centre(), L.bonus(), L.hops(2, 1.8, 2.4, rise=0.6)),
         lambda L: (L.offer("HighJump"), L.spiral(), L.offer("AdsPad"), L.updraft_gap(), L.hops(2, 1.8, 2.4), L.bonus()),
         lambda L: (L.offer("DoubleJump"), L.glass_bridge(4, fade=0.7), L.centre(), L.offer("Shield"),
                    L.lava_hops(3, 1.8, 2.2)),
         lambda L: (L.elevator(3.0), L.offer("Pattin"), L.hops(2, 2.0, 2.2, zigzag=1.0), L.bonus(), L.hidden_trap()),
         lambda L: (L.offer("DoubleJump"), L.vanish_fork(4), L.centre(), L.offer("AdsPad"), L.spring(4.0)),
         lambda L: (L.patrol(6.0, 2.0), L.offer("HighJump"), L.climb(), L.bonus(), L.hops(2, 2.0, 2.2)),
         lambda L: (L.ship(10.0, 3.5), L.offer("Shield"), L.trap_floor(7.5), L.centre(), L.bonus()),
         lambda L: (L.offer("AdsPad"), L.chain(), L.lift(3.5), L.offer("Scooter"), L.hops(2, 2.2, 2.0), L.bonus()),
         lambda L: (L.offer("Shield"), L.lava_hops(4, 2.0, 2.0), L.centre(), L.bonus(), L.spring(3.5, bomb=True),
                    L.offer("DoubleJump"), L.glass_bridge(3, fade=0.6)),
     ]},
    {"id": "world_frost", "name": "Frost", "theme": "theme_frost", "themeName": "Frost",
     "fog": "#CFE3F2", "sky": "Materials/SkyFrost", "ground": "Materials/GroundFrost",
     "platform": "Materials/PlatformFrost", "music": "Audio/music_frost_loop",
     "lands": [
         lambda L: (L.hops(3, 1.6, 2.6, zigzag=1.0), L.bonus(), L.offer("DoubleJump"), L.glass_bridge(3, fade=0.8)),
         lambda L: (L.offer("Shield"), L.spikes(), L.hops(2, 2.0, 2.2, rise=0.6), L.bonus(), L.hidden_trap()),
         lambda L: (L.offer("AdsPad"), L.lift(3.0), L.offer("DoubleJump"), L.vanish_fork(4), L.centre()),
         lambda L: (L.offer("Shield"), L.trap_floor(10.0), L.centre(), L.bonus(), L.patrol(6.0, 2.0)),
         lambda L: (L.offer("HighJump"), L.spiral(), L.bonus(), L.spring(3.5)),
         lambda L: (L.offer("Shield"), L.lava_hops(4, 2.0, 2.0, zigzag=1.2), L.centre(), L.offer("Scooter"),
                    L.wind_walk(9.0, side=-1, strength=7.5), L.climb()),
         lambda L: (L.offer("AdsPad"), L.elevator(3.5, 1.8), L.offer("DoubleJump"), L.glass_bridge(4, fade=0.6),
                    L.centre(), L.bonus()),
         lambda L: (L.offer("AdsPad"), L.ship(10.0, 4.0), L.bonus(), L.chain()),
         lambda L: (L.patrol(6.5, 2.4), L.bonus(), L.spring(3.5, bomb=True), L.offer("Pattin"),
                    L.hops(3, 2.2, 2.0, zigzag=1.0)),
         lambda L: (L.offer("Shield"), L.lava_hops(4, 2.2, 2.0), L.centre(), L.bonus(), L.trap_floor(7.5),
                    L.centre(), L.spikes(), L.flight(alternative="HoverBike")),
     ]},
]


def build():
    files = {}
    world_paths = []
    lands = []
    for w, world in enumerate(WORLDS, start=1):
        origin = (0.0, 0.0, 0.0)
        stage_paths = []
        for i, script in enumerate(world["lands"], start=1):
            land = Land(w, i, world["platform"])
            script(land)
            last_of_world = i == len(world["lands"])
            ending = None
            if not last_of_world:
                offset = land.exit(1.6, 0.0)
                far = offset[2]
            else:
                land.platform(1.0, (3.0, 3.0), dx=-land.x, name="Exit")
                land.floor(3.0, name="Final Walk")
                end_z = land.z + land.half + 1.5
                if w < len(WORLDS):
                    ending = gate(end_z - 1.0, land.y, f"Datas/Worlds/World{w + 1}")
                    land.hint("Run", (0, land.y, end_z - 1.0))
                    far = end_z
                else:
                    land.floor(3.0, name="Finish Floor")
                    zone_z = land.z
                    ending = finish(zone_z, land.y, world["music"], "Audio/music_calm_loop")
                    land.box("Restart Bridge", (0, land.y - 0.5, zone_z + 2.25), [3, 1, 1.5], land.mat)
                    land.hint("Run", (0, land.y, zone_z))
                    far = zone_z + 6
                offset = None
            land.route_coins()
            land.check_offers()
            name = f"W{w}_Stage{i}"
            land.placed = placed_objects(f"StagesNew/{name}.json")
            files[f"StagesNew/{name}.json"] = land.document(far, ending)
            lands.append(land)
            record = {"type": "StageData", "ID": f"w{w}_stage{i}", "Name": f"{world['name']} {i}",
                      "ScenePosition": r3(origin)}
            if w == 1 and i == 1:
                record["DefaultUnlocked"] = True
            files[f"Datas/Stages/{name}.json"] = record
            stage_paths.append(f"Datas/Stages/{name}")
            if offset:
                origin = (origin[0] + offset[0], origin[1] + offset[1], origin[2] + offset[2])
        files[f"Datas/Worlds/World{w}.json"] = {"type": "WorldDataW", "ID": world["id"], "Name": world["name"],
                                                "Theme": f"Datas/Themes/Theme{world['name']}", "Datas": stage_paths}
        files[f"Datas/Themes/Theme{world['name']}.json"] = {
            "type": "ThemeConfig", "ID": world["theme"], "Name": world["themeName"], "FogColor": world["fog"],
            "SkyboxMaterial": world["sky"], "GroundMaterial": world["ground"], "Music": world["music"]}
        world_paths.append(f"Datas/Worlds/World{w}")
    files["Datas/_List/Worlds.json"] = {"type": "ListWorldDataW", "ID": "worlds", "Datas": world_paths}
    return files, lands


# ---- the economy report ---------------------------------------------------------------------------
# docs/economy.md is written from the lands placed above, the records' prices and the rewards the
# game's code grants, so the numbers follow the content.

# A player is slower than the route: they look around, miss a jump now and then and start again
# at the checkpoint. Their time on a land is taken as PLAYER_PACE times the route's own time plus
# PLAYER_OVERHEAD seconds (the autopilot, which never hesitates, is close to the route's time).
PLAYER_PACE = 2.0
PLAYER_OVERHEAD = 15.0


def code_constant(rel, pattern):
    import re
    with open(os.path.join(ROOT, rel)) as f:
        match = re.search(pattern, f.read())
    assert match, (rel, pattern)
    return int(match.group(1))


def read_record(rel):
    """A data record under content/ (// comments allowed, as the engine reads them)."""
    import re
    with open(os.path.join(CONTENT, rel)) as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    return json.loads(text)


def route_seconds(land, speed):
    length, prev = 0.0, (0.0, 0.0, 0.0)
    for h in land.hints:
        pos = h["transform"]["position"]
        length += math.dist((prev[0], prev[2]), (pos[0], pos[2]))
        prev = pos
    return length / speed + land.ride_time


def economy_report(lands):
    coin = prefab_field("Pickups/Coin", "CoinC2", "rewardValue")
    pad = prefab_field("Pickups/AdsPad", "WatchAdsTriggerC2", "rewardCoins")
    clear = code_constant("game/screens/ClearStageGUI.h", r"coinReward = (\d+)")
    every = code_constant("game/stage/CheckPointC2.h", r"kClearScreenEvery = (\d+)")
    new_land = code_constant("game/screens/NewLandGUIParkour.cpp", r"GetCoin\((\d+), 1\)")
    speed = read_record("Datas/Configs/PlayerMoveConfigs.json")["BaseMoveSpeed"]
    out = ["# The economy", "",
           "Written by `tools/worldgen/worldgen.py` from the lands it places, the records' prices and",
           "the rewards the game grants; `worldgen.py --check` fails when this page is out of date. Do not",
           "edit it by hand: change the lands or the records and run the generator.", "",
           "## Where coins come from", "",
           f"- {coin} per coin on a land (`Prefabs/Pickups/Coin`, `rewardValue`): coins along the route",
           "  (every platform reached and every two units of a level run, never over a hazard or a",
           "  mover) and bonus coins on ledges a short jump off the route.",
           f"- {clear} per stage clear (`ClearStageGUI::coinReward`), every {every}rd stage reached.",
           f"- {new_land} when a new world opens (its new-land screen), {pad} for each ad watched on an ad pad",
           "  (`Prefabs/Pickups/AdsPad`,",
           "  `rewardCoins`; a pad can be watched again after stepping off).",
           "- Collected coins come back when a world loads again; a stage clear counts once per stage.",
           "",
           f"A player's time on a land is estimated as {PLAYER_PACE:g} x the route's own time (its length at",
           f"{speed:g} units/s plus the rides on movers) + {PLAYER_OVERHEAD:g} s.", "",
           "## Per stage", "",
           "| Stage | Route coins | Bonus coins | Coins | Ad pads | Offers | Route time | Player time |",
           "|---|---:|---:|---:|---:|---|---:|---:|"]
    worlds = {}
    total_coins = total_time = 0.0
    for land in lands:
        placed = sum(1 for p in land.placed for c in p.get("children", [])
                     if c.get("template") == "Prefabs/Pickups/Coin")
        route, bonus = land.coin_count["route"], land.coin_count["bonus"] + placed
        pads = land.offers.count("AdsPad") + sum(1 for p in land.placed for c in p.get("children", [])
                                                 if c.get("template") == "Prefabs/Pickups/AdsPad")
        offers = ", ".join(o for o in land.offers if o != "AdsPad") or "-"
        t = route_seconds(land, speed)
        player = PLAYER_PACE * t + PLAYER_OVERHEAD
        coins = (route + bonus) * coin
        out.append(f"| W{land.world} {land.index} | {route} | {bonus} | {coins} | {pads} | {offers} | "
                   f"{t:.0f} s | {player:.0f} s |")
        w = worlds.setdefault(land.world, {"coins": 0, "time": 0.0, "pads": 0, "stages": 0})
        w["coins"] += coins
        w["time"] += player
        w["pads"] += pads
        w["stages"] += 1
    out += ["", "## Per world", "",
            "| World | Stages | Coins on the lands | Stage clears | Ad pads | Player time | Coins a minute |",
            "|---|---:|---:|---:|---:|---:|---:|"]
    for n, w in worlds.items():
        clears = w["stages"] // every * clear
        earned = w["coins"] + clears
        total_coins += earned
        total_time += w["time"]
        out.append(f"| {WORLDS[n - 1]['name']} | {w['stages']} | {w['coins']} | {clears} | {w['pads']} | "
                   f"{w['time'] / 60:.1f} min | {earned / (w['time'] / 60):.0f} |")
    rate = total_coins / (total_time / 60)
    out += ["", f"All worlds: {total_coins:.0f} coins in about {total_time / 60:.0f} minutes of play, "
            f"{rate:.0f} coins a minute (ad pads not counted).", "",
            "## Prices and the play they cost", "",
            f"Minutes of play to afford each item at {rate:.0f} coins a minute. Every pay-or-watch button",
            "also offers its item for one rewarded ad when the balance falls short, and boosters and",
            "vehicles on the lands' stands are free for an ad.", "",
            "| Item | Record | Price | Minutes of play |", "|---|---|---:|---:|"]
    for folder in ("Boosters", "Vehicles", "Skins", "Hats"):
        for name in sorted(os.listdir(os.path.join(CONTENT, "Datas", folder))):
            rec = read_record(f"Datas/{folder}/{name}")
            price = rec.get("Price", 0)
            minutes = "free" if price == 0 else f"{price / rate:.1f}"
            out.append(f"| {rec.get('Name', rec['ID'])} | `Datas/{folder}/{name[:-5]}` | {price} | {minutes} |")
    return "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    changed = []
    files, lands = build()
    outputs = {os.path.join("content", rel): json.dumps(doc, indent=2) + "\n" for rel, doc in files.items()}
    outputs[os.path.join("docs", "economy.md")] = economy_report(lands)
    for rel, text in outputs.items():
        path = os.path.join(ROOT, rel)
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            changed.append(rel)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
    for rel in changed:
        print(("differs: " if check else "wrote: ") + rel)
    if check and changed:
        print("These files are written by tools/worldgen/worldgen.py: change the script and run it. Objects "
              "placed by hand in a land (pickups, coins, offers) belong under its top-level \"Placed\" object, "
              "which the script keeps.")
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
