"""The briefing: the "Loading" screen that carries runAnimation and the "Intro" fly-over, where
the convoy rolls into the base, the officers step out and the cameras of CameraController take
turns until it returns to the main menu. The main menu's BRIEFING button leads here through
the loading screen."""
import math
import os
import random

import menuicons
import missions
import uianim
import vehicles
import world
from scene import Obj, heading, instance, mesh, write_scene
from ui import GREY, WHITE, button, call, panel, rect, stretch, text

GOLD = [0.98, 0.8, 0.25, 1]
DIM = [0.62, 0.66, 0.7, 1]


def look(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    return (round(-math.degrees(math.atan2(dy, math.hypot(dx, dz))), 2), round(heading(dx, dz), 2), 0)


def camera(name, id, pos, at, active=False, depth=0, **extra):
    return Obj(name, id=id, pos=pos, rot=look(pos, at), active=active).comp(
        "Camera", fieldOfView=50, nearClipPlane=0.3, farClipPlane=700, depth=depth,
        cullingMask=~(1 << vehicles.MAP_LAYER), **extra)  # not the trucks' minimap markers


def officer(name, pos, yaw):
    """A soldier model without a body: the gate's sensor must see only the convoy."""
    s = missions.soldier(name, None, pos, rot=(0, yaw, 0), tag=None)
    s.components = [c for c in s.components if c["type"] not in ("Rigidbody", "BoxCollider", "WaypointMover")]
    return s


def officers(name, id, x, facing):
    g = Obj(name, id=id, active=False)
    for k in range(3):
        g.add(officer("Officer%d" % (k + 1), (x, 0, -8 + 3 * k), facing))
    return g


def convoy():
    """The truck on a moving stand: the stand's clip drives it in, holds it at the gate and
    drives it out; the follow camera rides along behind it."""
    c = Obj("Convoy", id="convoy", pos=(0, 0, -70))
    c.comp("Animation", clip="IntroConvoy", clips=["IntroConvoy"], playAutomatically=True)
    c.add(instance("ArmyTruck", name="Truck", pos=(0, 0.6, 0), overrides={"": {"Rigidbody": {"isKinematic": True}}}))
    # What the gate's sensor sees: one small body beside the truck.
    sensor = Obj("GateTag", pos=(9, 1, 4))
    sensor.comp("Rigidbody", isKinematic=True)
    sensor.comp("BoxCollider", size=[0.6, 0.6, 0.6])
    c.add(sensor)
    c.add(camera("SmoothFollowCamera", "smoothfollow", (-5, 6, -16), (0, 1.5, 6), depth=2))
    return c


def your_vehicle():
    """The player's own vehicle parked by the gate, as the convoy comes in: SelectedBus shows
    the stored choice if it is one of the first three garage vehicles (the truck, the desert
    hauler, the school bus); with a bus or a jeep of the others, the bay stays empty. A spare
    tyre stands at the bay for the trucks (the hauler carries its own), and the bay has a solid
    footprint for each kind of body."""
    import mainmenu
    v = Obj("YourVehicle", pos=(10, 0, -18), rot=(0, 200, 0))
    for i, (_, prefab, paint, cover, _, _) in enumerate(mainmenu.VEHICLES[:3]):
        overrides = {"": {"Rigidbody": {"isKinematic": True}}}
        overrides.update(vehicles.paint_overrides(prefab, paint, cover))
        v.add(instance(prefab, name="Bus%d" % (i + 1), id="yourbus%d" % (i + 1), pos=(0, vehicles.PAINTED[prefab][2], 0),
                       active=False, overrides=overrides))
    v.add(mesh("SpareTyre", "Cylinder", (1.1, 0.42, 1.1), ["Tyre", "Tyre"], id="sparetyre", pos=(2.4, 0.55, -3.5),
               rot=(0, 0, 90), segments=18))
    v.add(Obj("TruckFootprint", id="footprint1").comp("BoxCollider", center=[0, 1.5, -0.6], size=[2.6, 3, 8.6]))
    v.add(Obj("HaulerFootprint", id="footprint2").comp("BoxCollider", center=[0, 1.5, -0.6], size=[2.6, 3.2, 8.6]))
    v.comp("SelectedBus", Bus1="yourbus1", Bus2="yourbus2", Bus3="yourbus3", ExtraWheels=["sparetyre"],
           ColliderType1=["footprint1"], ColliderType2=["footprint2"])
    return v


def base():
    rng = random.Random(14)
    out = [world.road("Road", [(0, -120), (0, 260)])]
    for i, (x, z, yaw) in enumerate(((-22, -20, 90), (22, 10, -90), (-22, 40, 90), (24, 70, -90))):
        out.append(world.barracks("Barracks%d" % i, x, z, yaw))
    for i, (x, z) in enumerate(((-16, -45), (16, -40), (-17, 90), (17, 110))):
        out.append(world.tent("Tent%d" % i, x, z, 90 if x < 0 else -90))
    for i in range(24):
        side = -1 if i % 2 else 1
        out.append(world.tree("Tree%d" % i, side * rng.uniform(32, 70), rng.uniform(-110, 240), rng))
    # The gate: two posts and the sensor's zone beside the road.
    for side in (-1, 1):
        out.append(mesh("GatePost%s" % ("L" if side < 0 else "R"), "Box", (0.8, 4, 0.8), ["Concrete"],
                        pos=(side * 6, 2, 0)))
    out.append(mesh("GateBeam", "Box", (12.8, 0.6, 0.8), ["ArmyGreen"], pos=(0, 4.3, 0)))
    # The radar on the base's signals mast turns as the convoy arrives.
    mast = Obj("SignalsMast", pos=(-30, 0, 40))
    mast.add(mesh("Pole", "Box", (0.4, 9, 0.4), ["Metal"], pos=(0, 4.5, 0)))
    radar = Obj("Radar", pos=(0, 9.2, 0)).comp("rotateIt", speed=0.02)
    radar.add(mesh("Dish", "Box", (3.2, 1.4, 0.2), ["Metal"], pos=(0, 0.4, 0.3), rot=(-15, 0, 0)))
    radar.add(mesh("Feed", "Box", (0.15, 0.15, 1.2), ["Rim"], pos=(0, 0.5, 0.9)))
    mast.add(radar)
    out.append(mast)
    zone = Obj("GateZone", pos=(9, 1, 0))
    zone.comp("BoxCollider", isTrigger=True, size=[3, 3, 3])
    zone.comp("CameraController", cameraSitOfficers="sitofficers", watchOfficersForaSecond="watchofficers",
              SmoothFollowCamera="smoothfollow", AnimationCamera="animationcamera", ArmyOfficers1="officers1",
              ArmyOfficers2="officers2")
    out.append(zone)
    return out


def cameras():
    sit = camera("CameraSitOfficers", "sitofficers", (-18, 6, -34), (0, 1.5, -8), active=True)
    sit.comp("AudioListener")
    watch = camera("WatchOfficersCamera", "watchofficers", (0, 2.6, 9), (0, 1.4, -5), depth=1)
    crane = camera("AnimationCamera", "animationcamera", (14, 6, 110), (0, 2, 175), depth=3)
    # A crane shot: it rises as it is shown.
    crane.comp("TweenManager3D", isPosition=True, isX=False, isY=True, startY=6, endY=34, isZ=False,
               duration=10, ease="InOutSine")
    return [sit, watch, crane]


def hud():
    c = Obj("IntroCanvas").comp("Canvas", matchWidthOrHeight=0.5)
    bar = panel("Letterbox", color=[0, 0, 0, 0.75], raycast=False, anchor=(0.5, 0), pivot=(0.5, 0), size=(960, 70))
    bar.add(uianim.typewriter(text("Caption", "", font=22, color=DIM, size=(760, 60)),
                              "OPERATION SUPPLY RUN: THE CONVOY REPORTS AT THE BASE"))
    c.add(uianim.slide(bar, y=(-80, 0), duration=0.6))
    c.add(uianim.slide(text("Title", "BRIEFING", font=40, color=GOLD, anchor=(0, 1), pivot=(0, 1), pos=(24, -18),
                            size=(300, 50), align="MiddleLeft"), x=(-320, 24), duration=0.6))
    c.add(button("Skip", "SKIP", [call("introlinks", "LoadScene", "SceneLink", "MainMenu")], color=GREY,
                 label_size=18, anchor=(1, 1), pivot=(1, 1), pos=(-20, -20), size=(120, 48)))
    return c


def write_intro(out_dir):
    objects = [Obj("Lighting").comp("RenderSettings", skybox="DaySky", fog=True, fogStartDistance=150,
                                    fogEndDistance=650),
               Obj("Sun", rot=(45, -40, 0)).comp("Light", color=[1, 0.95, 0.88, 1], intensity=1.1, shadows=True),
               mesh("Ground", "Plane", (800, 1, 800), ["Dirt"], pos=(0, 0, 60), shadows=False)]
    objects += base()
    objects += [convoy(), your_vehicle(), officers("ArmyOfficers1", "officers1", -5, 90), officers("ArmyOfficers2", "officers2", 5, -90)]
    objects += cameras()
    # The briefing's light: a warm, hazy morning (the weather list's third entry is the one used).
    objects.append(Obj("Weather").comp("WeatherSystem", weathers=[
        {"weatherType": "Sunny", "skybox": "DaySky", "skyGradient": [0.55, 0.62, 0.75, 1]},
        {"weatherType": "Cloudy", "skybox": "RainySky", "skyGradient": [0.45, 0.48, 0.52, 1]},
        {"weatherType": "Cloudy", "skybox": "DaySky", "skyGradient": [0.72, 0.66, 0.58, 1],
         "equatorGradient": [0.55, 0.5, 0.44, 1], "groundGradient": [0.3, 0.26, 0.22, 1]}]))
    objects += [hud(), Obj("Links", id="introlinks").comp("SceneLink", scene="MainMenu")
                .comp("LoadingLink", restoreOnStart=True)]
    write_scene(os.path.join(out_dir, "scenes", "Intro.json"), objects,
                "The briefing fly-over: the convoy reaches the gate and CameraController's cameras take turns.")


def write_loading(out_dir):
    c = Obj("LoadingCanvas").comp("Canvas", matchWidthOrHeight=0.5)
    c.add(stretch("Backdrop", color=[0.05, 0.07, 0.06, 1]))
    c.add(uianim.pop(text("Title", "SUPPLY RUN", font=76, color=GOLD, pos=(0, 110), size=(800, 100)), start=0.8,
                     duration=0.5))
    c.add(uianim.radar(pos=(0, -10), size=(110, 110)))
    c.add(text("Label", "PREPARING THE BRIEFING...", font=22, color=DIM, pos=(0, -120), size=(600, 40)))
    track = panel("Bar", sprite=menuicons.BAR_EMPTY, color=WHITE, raycast=False, pos=(0, -170), size=(480, 30))
    fill = rect(Obj("Fill", id="loadfill"), size=(480, 30))
    fill.comp("Image", sprite=menuicons.BAR_FULL, type="Filled", fillMethod="Horizontal", fillOrigin=0,
              fillAmount=0, raycastTarget=False)
    track.add(fill)
    c.add(track)
    loader = Obj("Loader").comp("runAnimation", fillImage="loadfill")
    cam = Obj("Camera", tag="MainCamera").comp("Camera", clearFlags="SolidColor", backgroundColor=[0, 0, 0, 1])
    write_scene(os.path.join(out_dir, "scenes", "Loading.json"), [cam, c, loader],
                "A loading screen with runAnimation's bar: loads the stored next scene after a short hold.")


def write(out_dir):
    write_loading(out_dir)
    write_intro(out_dir)
