"""The gameplay scene: the ten level prefabs, the vehicles, the camera and the level interface,
wired together by path ("level1/spawn", "truck1/engine", "objectivedialog/text")."""
from scene import Obj, instance, mesh, write_scene
from ui import rect
from ui import AMBER, DARK, GREEN, GREY, RED, WHITE, button, call, panel, save_notice, stretch, text
import ui
import importlib
import mainmenu
import vehicles
import icons
import missions
import terrain

GS = "gameplay"  # the level controller's object
TRUCK = "truck1"
# The six garage vehicles, by vehicle number from 1 (the garage's list in mainmenu.VEHICLES).
VEHICLE_IDS = [TRUCK] + ["vehicle%d" % n for n in range(2, 7)]


def garage_vehicle(n, vid):
    """Garage vehicle n in the gameplay scene: its prefab, paint, mass and handling."""
    name, prefab, paint, cover, price, stats = mainmenu.VEHICLES[n - 1]
    t = vehicles.tuning(prefab, stats)
    overrides = {"": {"Rigidbody": {"mass": t["mass"]}}}
    overrides.update(vehicles.paint_overrides(prefab, paint, cover))
    # The tuning comes after the prefab's controller, whose preset it tunes.
    return instance(prefab, id=vid, name=name.title().replace(" ", ""), active=False, pos=(0, 1.2, -12 - 14 * (n - 1)),
                    overrides=overrides).comp("VehicleTuning", **t["VehicleTuning"])


def gs(op, argument=None):
    return [call(GS, op, "GameplayScript", argument)]


def pedal(op):
    return [call("vehicleinput", op, "PedalControls")]


def dash(op):
    return [call("dashboard", op, "DashBoardControls")]


def clicks(bindings):
    """Overrides that bind each named button of a dialog instance."""
    return {path: {"Button": {"onClick": b}} for path, b in bindings.items()}


def sounds():
    root = Obj("Sounds")
    # Balanced around the running engine (0.5 standing to 0.9 flat out): the ambience sits
    # under it, cues that tell the player something stand above it, the rest beside it.
    clips = [("ButtonClick", "click", False, 0.7), ("Ambience", "day_ambience", True, 0.4),
             ("LevelComplete", "level_complete", False, 0.9), ("LevelFail", "level_fail", False, 0.9),
             ("AirBrake", "air_brake", False, 0.7), ("Rain", "rain", True, 0.55), ("Coins", "coins", True, 0.7),
             ("Warning", "warning", False, 1.0), ("Checkpoint", "chime", False, 0.85),
             ("Death", "explosion", False, 1.0), ("Indicator", "indicator_tick", True, 0.5),
             ("EngineStart", "engine_start", False, 0.9)]
    for name, clip, loop, vol in clips:
        root.add(Obj(name, id="snd_" + name.lower()).comp("AudioSource", clip=clip, loop=loop, volume=vol))
    return root


def full(o):
    o.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
           sizeDelta=[0, 0])
    return o


def icon_button(name, sprite, on_click, tint=WHITE, id=None, active=True, **r):
    """A button drawn by its icon alone."""
    b = button(name, None, on_click, id=id, color=tint, active=active, **r)
    next(c for c in b.components if c["type"] == "Image")["fields"]["sprite"] = sprite
    return b


DASH_OFF = [0.82, 0.84, 0.86, 1]  # an icon whose function is off
DASH_CELL = 58                    # dashboard button pitch
DASH_SIZE = (52, 52)


def dash_cell(col, row):
    return dict(anchor=(0, 1), pivot=(0.5, 0.5), pos=(10 + DASH_SIZE[0] / 2 + col * DASH_CELL,
                                                     -10 - DASH_SIZE[1] / 2 - row * DASH_CELL), size=DASH_SIZE)


def dash_pair(name, sprite, on_op, off_op, lit, col, row, on_id, off_id):
    """The "on" button is shown while the function is off, the "off" button (lit) while it is on."""
    return [icon_button(name + "On", sprite, dash(on_op), tint=DASH_OFF, id=on_id, **dash_cell(col, row)),
            icon_button(name + "Off", sprite, dash(off_op), tint=lit, id=off_id, active=False, **dash_cell(col, row))]


def dashboard_panel():
    """The vehicle's dashboard: a panel under the cash bar that slides out to the left, leaving
    its tab on screen. Shown with the driving controls once the engine runs."""
    root = full(Obj("Dashboard", id="dashpanel", active=False))
    width = 20 + 3 * DASH_CELL + DASH_SIZE[0]
    height = 20 + DASH_CELL + DASH_SIZE[1]
    menu = panel("SlidingMenu", id="slidingmenu", color=DARK, anchor=(0, 1), pivot=(0, 1), pos=(12, -66),
                 size=(width, height), outline=2)
    menu.comp("Animator", controller="SlidingMenu")
    menu.add(*dash_pair("LeftIndicator", icons.INDICATOR_LEFT, "LeftIndicatorClicked", "LeftIndicatorStop",
                        [0.35, 0.95, 0.35, 1], 0, 0, "lefton", "leftoff"))
    menu.add(*dash_pair("Hazard", icons.HAZARD, "neutralStart", "neutralStop", [1, 0.45, 0.3, 1], 1, 0,
                        "neutralon", "neutraloff"))
    menu.add(*dash_pair("RightIndicator", icons.INDICATOR_RIGHT, "rightIndicatorClicked",
                        "rightIndicatorClickedStop", [0.35, 0.95, 0.35, 1], 2, 0, "righton", "rightoff"))
    menu.add(icon_button("SeatBelt", icons.SEAT_BELT, dash("SeatBelt"), tint=[1, 0.45, 0.35, 1], id="seatbelt",
                         **dash_cell(3, 0)))
    menu.add(*dash_pair("FrontLight", icons.HEADLIGHT, "frontLightClicked", "frontLightoff", [1, 0.85, 0.3, 1], 0, 1,
                        "lighton", "lightoff"))
    menu.add(icon_button("LowBeam", icons.LOW_BEAM, dash("lowBeem"), tint=DASH_OFF, **dash_cell(1, 1)))
    menu.add(icon_button("HighBeam", icons.HIGH_BEAM, dash("highBeem"), tint=DASH_OFF, **dash_cell(2, 1)))
    tab = panel("Tab", color=[0, 0, 0, 0], raycast=False, anchor=(1, 0.5), pivot=(0, 0.5), pos=(4, 0),
                size=(48, height))
    tab.add(button("Out", None, dash("PlayoutANim"), id="outbutton", color=GREY, icon=ui.ICON_ANGLE_LEFT,
                   label_size=30, radius=10, size=(48, height)))
    tab.add(button("In", None, dash("PlayinANim"), id="inbutton", color=GREY, icon=ui.ICON_ANGLE_RIGHT,
                   label_size=30, radius=10, size=(48, height), active=False))
    menu.add(tab)
    root.add(menu)
    return root


def driving_controls():
    drive = full(Obj("DrivingControls", id="drivingcontrols", active=False))
    s1 = full(Obj("Scheme1", id="scheme1", active=False))
    s1.add(button("Left", None, None, on_down=pedal("LeftDown"), on_up=pedal("LeftUp"), color=GREY,
                  icon=ui.ICON_LEFT, label_size=46, radius=60, anchor=(0, 0), pivot=(0.5, 0.5), pos=(90, 95),
                  size=(120, 120)))
    s1.add(button("Right", None, None, on_down=pedal("RightDown"), on_up=pedal("RightUp"), color=GREY,
                  icon=ui.ICON_RIGHT, label_size=46, radius=60, anchor=(0, 0), pivot=(0.5, 0.5), pos=(235, 95),
                  size=(120, 120)))
    s2 = full(Obj("Scheme2", id="scheme2", active=False))
    wheel = panel("SteeringWheel", color=[0, 0, 0, 0], anchor=(0, 0), pivot=(0.5, 0.5), pos=(160, 150),
                  size=(230, 230), radius=115, outline=22, outline_color=[0.15, 0.15, 0.17, 0.95])
    wheel.comp("SteeringWheelWidget", maximumSteeringAngle=200, returnSpeed=400,
               onAngle=[call("vehicleinput", "SetWheelAngle", "PedalControls", 0.0)])
    wheel.add(panel("Spoke", color=[0.55, 0.57, 0.6, 1], raycast=False, size=(200, 22), radius=11, gradient=0.3))
    wheel.add(panel("Hub", color=[0.8, 0.2, 0.15, 1], raycast=False, size=(54, 54), radius=27, outline=2,
                    outline_color=ui.RIM, gradient=0.3))
    s2.add(wheel)
    drive.add(s1, s2)
    drive.add(speedometer())
    drive.add(button("Throttle", None, None, on_down=pedal("ThrottleDown"), on_up=pedal("ThrottleUp"),
                     color=GREEN, icon=ui.ICON_UP, label_size=56, radius=22, anchor=(1, 0), pivot=(0.5, 0.5),
                     pos=(-85, 110), size=(110, 170)))
    drive.add(button("Brake", None, None, on_down=pedal("BrakeDown"), on_up=pedal("BrakeUp"), color=RED,
                     icon=ui.ICON_STOP, label_size=36, radius=22, anchor=(1, 0), pivot=(0.5, 0.5), pos=(-220, 80),
                     size=(120, 110)))
    # The gear and steering buttons show their state by their icons (set by the level controller).
    drive.add(icon_button("GearButton", icons.GEAR_DRIVE, gs("GearButtonClicked"), id="gearbutton", anchor=(1, 0),
                          pivot=(0.5, 0.5), pos=(-340, 70), size=(84, 84)))
    drive.add(button("CameraButton", None, gs("changeCamera"), color=GREY, icon=ui.ICON_CAMERA, label_size=28,
                     radius=32, anchor=(1, 0.5), pivot=(1, 0.5), pos=(-12, 70), size=(64, 64)))
    drive.add(button("RespawnButton", None, gs("Respawn"), color=GREY, icon=ui.ICON_RESET, label_size=28,
                     radius=32, anchor=(1, 0.5), pivot=(1, 0.5), pos=(-12, -4), size=(64, 64)))
    drive.add(icon_button("ControlsButton", icons.STEER_WHEEL, gs("ControlSelectedButtonClicked"),
                          id="controlsbutton", anchor=(0, 0.5), pivot=(0, 0.5), pos=(12, 44), size=(72, 72)))
    hb = Obj("HandBrake", id="handbrake")
    hb.comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[12, -36],
            sizeDelta=[72, 64])
    hb.add(button("On", None, gs("HandBrakeOn"), color=GREY, icon=ui.ICON_HAND, label_size=28, size=(72, 64)))
    hb.add(button("Off", None, gs("HandBrakeOff"), color=RED, icon=ui.ICON_HAND, label_size=28, size=(72, 64),
                  active=False))
    drive.add(hb)
    return drive


def ring(name, color, width, amount=1.0, id=None, size=96, turn=0, **r):
    """A clear circle with a coloured rim, cut radially to amount (a dial's arc or its track)."""
    o = Obj(name, id=id, rot=(0, 0, turn))
    rect(o, size=(size, size), **r)
    o.comp("Image", color=[0, 0, 0, 0], raycastTarget=False, type="Filled", fillMethod="Radial360", fillOrigin=0,
           fillClockwise=True, fillAmount=amount, cornerRadius=size / 2, outlineWidth=width, outlineColor=color)
    return o


def fuel_dial():
    """The round fuel gauge: a rim that empties clockwise as the tank does (the level controller
    sets its fill), around a drop."""
    d = panel("FuelGauge", color=[0.06, 0.08, 0.10, 0.94], raycast=False, anchor=(1, 1), pivot=(1, 1), pos=(-84, -8), size=(96, 96),
              radius=48, outline=2, gradient=0.15)
    d.add(ring("Track", [0.2, 0.22, 0.25, 1], 9, size=80))
    d.add(ring("GasFiller", [0.35, 0.82, 0.3, 1], 9, id="gasfiller", size=80))
    d.add(text("Icon", ui.ICON_FUEL, font=24, face="Icons", color=[0.55, 0.9, 0.45, 1], pos=(0, 8), size=(40, 30)))
    d.add(text("Label", "FUEL", font=13, face="Bold", pos=(0, -16), size=(60, 20)))
    return d


def speedometer():
    """The speedometer in the middle under the road: a 270 degree dial with its arc, needle and
    figure, fed by the Speedometer component."""
    size = 132
    d = panel("Speedometer", id="speedometer", color=[0.06, 0.08, 0.10, 0.94], raycast=False, anchor=(0.5, 0), pivot=(0.5, 0),
              pos=(0, 6), size=(size, size), radius=size / 2, outline=2, gradient=0.15)
    # Turned a quarter of the gap, so the sweep runs from the lower left round to the lower right.
    d.add(ring("Track", [0.22, 0.24, 0.27, 1], 8, amount=0.75, size=size - 18, turn=-45))
    d.add(ring("Arc", [0.3, 0.75, 0.95, 1], 8, amount=0.0, id="speedarc", size=size - 18, turn=-45))
    pivot = Obj("NeedlePivot", id="speedneedle")
    rect(pivot, size=(0, 0))
    pivot.add(panel("Needle", color=[1, 0.42, 0.25, 1], raycast=False, radius=2, anchor=(0.5, 0.5), pivot=(0.5, 0),
                    pos=(0, 0), size=(4, size / 2 - 20)))
    d.add(pivot)
    d.add(panel("Hub", color=[0.12, 0.13, 0.15, 1], raycast=False, radius=20, size=(40, 40), outline=2))
    d.add(text("Speed", "0", id="speedtext", font=26, face="Bold", pos=(0, -36), size=(80, 30)))
    d.add(text("Unit", "km/h", font=12, color=[0.7, 0.75, 0.8, 1], pos=(0, -56), size=(60, 16)))
    d.comp("Speedometer", readout="speedtext", arc="speedarc", needle="speedneedle", maxSpeed=120, sweep=270)
    return d


def cab_overlay():
    """What the driver sees round the road in the cab view: the windscreen's frame and glare
    and the dashboard under it (CabViewOverlay shows it in that view only). On a canvas of its
    own, under the driving screen and taking no touches, matched to the screen's height as the
    camera's view is: the truck's own pillars stand at the same height units from the middle at
    every shape of screen, and the frame's pillars lie over them."""
    frame = [0.08, 0.09, 0.10, 1]
    c = Obj("CabCanvas").comp("Canvas", matchWidthOrHeight=1, sortingOrder=-1)
    o = full(Obj("CabOverlay", id="caboverlay", active=False))
    glass = full(Obj("Glass"))
    glass.comp("Image", color=[0.75, 0.88, 1, 0.07], raycastTarget=False, gradient=0.8)
    o.add(glass)
    # The driver's door, from the screen's left edge to the near pillar.
    o.add(panel("DoorLeft", color=[0.10, 0.11, 0.12, 1], raycast=False, anchor=(0, 0), anchor_max=(0.5, 1),
                pivot=(0, 0.5), size=(-385, 0), radius=0, gradient=0.15))
    o.add(panel("Roof", color=frame, raycast=False, anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, 30),
                size=(80, 110), radius=40, gradient=0.2))
    o.add(panel("Mirror", color=frame, raycast=False, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -74), size=(170, 36),
                radius=14, outline=3, outline_color=[0.3, 0.32, 0.35, 1]))
    # Leaning in at the top; each wide enough to hide the truck's own pillar behind it all the
    # way from the roof to the dashboard.
    for side, x, width, turn in (("Left", -362, 110, -6), ("Right", 343, 120, 6)):
        pillar = Obj("Pillar" + side, rot=(0, 0, turn))
        rect(pillar, anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(x, 0), size=(width, 900))
        pillar.comp("Image", color=frame, raycastTarget=False, cornerRadius=20, gradient=0.1)
        o.add(pillar)
    o.add(ring("SteeringRim", [0.05, 0.05, 0.06, 1], 26, anchor=(0.5, 0), pivot=(0.5, 0.5), pos=(-250, 30),
               size=380))
    # Its top over the windscreen's lower edge, which stands at the same height on every screen.
    o.add(panel("DashBoard", color=[0.14, 0.15, 0.16, 1], raycast=False, anchor=(0, 0), anchor_max=(1, 0),
                pivot=(0.5, 0), pos=(0, -20), size=(80, 215), radius=60, outline=3, outline_color=[1, 1, 1, 0.08],
                gradient=0.35))
    o.add(panel("DashTop", color=[0.22, 0.23, 0.25, 1], raycast=False, anchor=(0, 0), anchor_max=(1, 0),
                pivot=(0.5, 0), pos=(0, 180), size=(-160, 14), radius=7, gradient=0.4))
    c.add(o)
    return c


def canvas():
    c = Obj("GameCanvas", id="canvas")
    c.comp("Canvas", matchWidthOrHeight=0.5, sortingOrder=0)
    c.comp("CabViewOverlay", camera="camrig", overlay="caboverlay")
    # Top bar: clock, cash, fuel, pause
    bar = panel("TimeBar", id="timebar", color=DARK, anchor=(0.5, 1), pos=(0, -8), size=(230, 58), outline=2,
                gradient=0.15)
    bar.add(text("Clock", ui.ICON_CLOCK, font=26, face="Icons", color=AMBER, anchor=(0, 0.5), pos=(28, 0),
                 size=(34, 40)))
    bar.add(text("TimeText", "0 : 00", id="timetext", font=32, face="Bold", anchor=(0.5, 0.5), pos=(16, 0),
                 size=(180, 50)))
    c.add(bar)
    coins = panel("CoinBar", color=DARK, anchor=(0, 1), pos=(12, -8), size=(210, 50), radius=25, outline=2,
                  gradient=0.15)
    # Turning about its own middle, the coin stays in its bar.
    coins.add(panel("Coin", color=WHITE, raycast=False, sprite="menu_coin_gold", radius=0, anchor=(0, 0.5),
                    pivot=(0.5, 0.5), pos=(26, 0), size=(36, 36)).comp("HudRotateCoin"))
    coins.add(text("CoinBarText", "0", id="coinbartext", font=26, face="Bold", color=[1, 0.9, 0.55, 1],
                   align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5), pos=(54, 0), size=(150, 44)))
    c.add(coins)
    c.add(fuel_dial())
    c.add(button("PauseButton", None, gs("pauseButtonClicked"), id="pausebutton", color=GREY, icon=ui.ICON_PAUSE,
                 label_size=26, radius=30, anchor=(1, 1), pivot=(1, 1), pos=(-12, -10), size=(60, 60)))
    c.add(vehicles.minimap_panel())
    # Over the map's corner, drawn after it.
    c.add(button("FuelButton", None, gs("NotEnoughCashDialgueActive"), id="fuelbutton", color=GREEN, icon=ui.ICON_PLUS,
                 label_size=22, radius=24, anchor=(1, 1), pivot=(0.5, 0.5), pos=(-96, -110), size=(48, 48)))
    c.add(driving_controls())
    c.add(dashboard_panel())
    # The engine start: releases the truck
    start = button("EngineStart", "START\nENGINE", dash("StartEngine"), id="enginestart", color=[0.75, 0.12, 0.10, 1],
                   label_size=22, radius=60, anchor=(0.5, 0), pivot=(0.5, 0.5), pos=(0, 130), size=(170, 120))
    start.comp("Animator", controller="EngineStartPulse")
    c.add(start)
    # Rear view while reversing, on its frame
    c.add(panel("MirrorFrame", id="mirrorbg", color=[0.05, 0.06, 0.07, 0.9], active=False, raycast=False,
                anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -74), size=(274, 82)))
    mirror = panel("Mirror", id="mirror", color=[0.55, 0.65, 0.72, 0.9], active=False, raycast=False,
                   anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -80), size=(260, 70))
    mirror.tag = "mirror"
    c.add(mirror)
    warn = text("SeatBeltWarning", "", id="warningtext", font=20, color=AMBER, active=False, anchor=(0.5, 1),
                pivot=(0.5, 1), pos=(0, -162), size=(640, 36))
    warn.comp("Animator", controller="WarningBlink")
    c.add(warn)
    # Dialogs
    objective = instance("ObjectiveDialog", id="objectivedialog", active=True,
                         overrides=clicks({"Box/Ok": gs("okButtonClicked")}))
    c.add(objective.add(vehicles.intro_cameras()))
    save_replay = [call("runreport", "SaveReplayClicked", "RunReport")]
    c.add(instance("PauseDialog", id="pausedialog", overrides=clicks({
        "Box/Resume": gs("resumeButtonClicked"), "Box/Restart": gs("restartButtonClicked"),
        "Box/Home": gs("homeButtonClicked"), "Box/SaveReplay": save_replay})))
    c.add(instance("LevelCompleteDialog", id="completedialog", overrides=clicks({
        "Box/Home": gs("homeButtonClicked"), "Box/DoubleCash": gs("WatchVideoClicked_DoubleReward"),
        "Box/Next": gs("NextButtonClicked")})))
    c.add(instance("LevelFailDialog", id="faildialog", overrides=clicks({
        "Box/Restart": gs("restartButtonClicked"), "Box/Home": gs("homeButtonClicked"),
        "Box/SaveReplay": save_replay})))
    c.add(Obj("RunReport", id="runreport").comp("RunReport", notes=["pausedialog/replaynote", "faildialog/replaynote"]))
    c.add(instance("RateUsDialogue", id="ratedialog", overrides=clicks({
        "Box/Rate": gs("RateUsCliShowLevelCompleteDialogcked"), "Box/NotNow": gs("NotNowClicked"),
        "Box/Dislike": gs("DislikeClicked")})))
    c.add(instance("TimedOffer", name="RewardedVideoDialogue", id="timeoffer", overrides=dict(
        {"Box/Offer": {"Text": {"text": "Watch a video for 80 more seconds."}}},
        **clicks({"Box/Watch": gs("WatchVideoClicked_TimeEarn"), "Box/Close": gs("cross")}))))
    c.add(instance("NotEnoughCash", id="fueloffer", overrides=clicks({
        "Box/Watch": gs("WatchVideoClicked_GasFilling"), "Box/Close": gs("NotEnoughCashDialgueDeActive")})))
    c.add(instance("TimedOffer", name="RewardedVideoDialogue_cargofall", id="reviveoffer", overrides=dict({
        "Box": {"RectTransform": {"sizeDelta": [560, 320]}},
        "Box/Title": {"Text": {"text": "CARGO LOST"}},
        "Box/Offer": {"Text": {"text": "Watch a video to load it again and go on."}}},
        # Turning it down ends the count-down at once, as waiting it out would.
        **clicks({"Box/Watch": gs("WatchVideoClicked_CargoFall"),
                  "Box/Close": [call("reviveoffer", "GiveUp", "RewardTimer")]}))))
    load = stretch("Loading", id="loading", color=[0, 0, 0, 0.85], active=False)
    load.add(text("Text", "LOADING...", font=34, face="Title", size=(400, 60)))
    c.add(load)
    # The filling station's own bar
    st = panel("StationBar", id="stationbar", color=DARK, active=False, anchor=(0.5, 0.5), pos=(0, 140),
               size=(360, 50), radius=25, outline=2)
    st.add(text("Label", "REFUELLING", font=18, anchor=(0.5, 1), pivot=(0.5, 0), pos=(0, 2), size=(300, 26)))
    st.add(Obj("Fill", id="stationfill").comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5],
                                              anchoredPosition=[0, 0], sizeDelta=[-12, -12])
           .comp("Image", color=[0.3, 0.75, 0.95, 1], type="Filled", fillMethod="Horizontal", fillOrigin=0,
                 fillAmount=0.0))
    c.add(st)
    return c


LEVELS = [importlib.import_module("levels.level%02d" % n) for n in range(1, 11)]
LEVEL_TIME = [m.TIME for m in LEVELS]
OBJECTIVES = [m.OBJECTIVE for m in LEVELS]


def levels():
    """The ten level prefabs, all hidden: the level controller shows the one played, so no other
    level's components start (the hint of level 1 would count a showing)."""
    root = Obj("Levels")
    for n, module in enumerate(LEVELS, start=1):
        root.add(instance("Level%02d" % n, name="Level%d" % n, id="level%d" % n, active=False,
                          overrides=getattr(module, "OVERRIDES", None)))
    return root




def objects():
    out = []
    out.append(Obj("Lighting").comp("RenderSettings", skybox="DaySky", fog=True, fogColor=[0.78, 0.84, 0.9, 1],
                                    fogStartDistance=120, fogEndDistance=520))
    out.append(Obj("DayLight", id="daylight", rot=(48, -35, 0)).comp("Light", color=[1, 0.96, 0.88, 1],
                                                                    intensity=1.1, shadows=True))
    out.append(Obj("NightLight", id="nightlight", rot=(35, 40, 0), active=False)
               .comp("Light", color=[0.45, 0.55, 0.85, 1], intensity=0.35, shadows=False))
    # The plain beyond each level's terrain, under its lakes' beds, so it neither fights with the
    # terrain nor covers its water; the terrain's edge runs down to it.
    ground = Obj("Ground", pos=(0, -0.5 - terrain.PLAIN_DROP, 0))
    ground.comp("BoxCollider", size=[4000, 1, 4000])
    ground.add(mesh("Surface", "Plane", (4000, 1, 4000), ["Ground"], pos=(0, 0.5, 0), shadows=False))
    # The edge of the world: unseen walls along the ground's border, so no vehicle falls off it.
    for name, pos, size in (("North", (0, 15, 2000), (4000, 30, 1)), ("South", (0, 15, -2000), (4000, 30, 1)),
                            ("East", (2000, 15, 0), (1, 30, 4000)), ("West", (-2000, 15, 0), (1, 30, 4000))):
        ground.add(Obj("Edge" + name, pos=(pos[0], pos[1] + 0.5, pos[2])).comp("BoxCollider", size=list(size)))
    out.append(ground)
    out.append(levels())

    # The vehicles: entry 0 is never chosen. Each garage vehicle, in its paint and with its
    # handling; the mission rigs wait hidden and ride on the chosen one.
    vlist = Obj("Vehicles", id="vehicles")
    for n, vid in enumerate(VEHICLE_IDS, start=1):
        vlist.add(garage_vehicle(n, vid))
    rigs = Obj("Rigs", active=False)
    for rig, rid in ((missions.guidance_arrow(), "guidancearrow"),
                     (missions.troop_seats([getattr(m, "TROOPS", None) for m in LEVELS]), "troopseats"),
                     (missions.truck_cargo(), "truckcargo")):
        rig.id = rid
        rigs.add(rig)
    vlist.add(rigs)
    vlist.comp("FinalSelectedBus", Vehicles=[None] + VEHICLE_IDS, vehicleCam="camrig")
    vlist.comp("VehicleRigs", rigs=["guidancearrow", "troopseats", "truckcargo"],
               mounts=["Mounts/Arrow", "Mounts/Seats", "Mounts/Cargo"])
    out.append(vlist)
    out.append(vehicles.vehicle_input())
    out.append(missions.with_camera_shake(vehicles.camera_rig()))
    out.append(vehicles.minimap_camera())

    out.append(missions.arrow_handler())
    out.append(sounds())
    out.append(Obj("EngineSounds").comp("AllEngineSounds", engineSounds=[v + "/engine" for v in VEHICLE_IDS]))
    out.append(Obj("Dashboard", id="dashboard").comp(
        "DashBoardControls",
        # The lights are left to the dashboard to find on the driven vehicle.
        leftOn="lefton", leftOff="leftoff", rightOn="righton", rightOff="rightoff", indicatorSound="snd_indicator", engineStartSound="snd_enginestart",
        engineStarUi="enginestart", SeatBeltUI="seatbelt", neutralOn="neutralon", neutralOff="neutraloff",
        controls=["drivingcontrols", "pausebutton", "fuelbutton", "dashpanel"],
        frontLIghtOn="lighton", frontLIghtOff="lightoff", InButton="inbutton", OutButton="outbutton",
        SlidingMenu="slidingmenu", warningText="warningtext")
        # Every 6 s its event asks for the seat-belt reminder, which ticks while the belt is off.
        .comp("Animation", clip="SeatBeltReminder", clips=["SeatBeltReminder"], playAutomatically=True))

    out.append(Obj("GameManager", id=GS).comp(
        "GameplayScript",
        levels=["level%d" % n for n in range(1, 11)], levelTime=LEVEL_TIME,
        SpownPoint=["level%d/spawn" % n for n in range(1, 11)], levelobj=OBJECTIVES,
        SpownPoint_3rdLevel="level3/revive", SpownPoint_8rdLevel="level8/revive",
        truck=TRUCK, vehicleCam="vehiclecam", controlHandling="vehicleinput", mobileButtonsHandler="vehicleinput",
        ObjectiveDialog="objectivedialog", pauseDialog="pausedialog", LevelFailDialog="faildialog",
        LevelCompleteDialog="completedialog", RateUsDialogue="ratedialog", RewardedVideoDialogue="timeoffer",
        RewardedVideoDialogue_cargofall="reviveoffer", NotEnoughCash="fueloffer", loading="loading",
        objectiveText="objectivedialog/text", ObjectiveText="objectivedialog/note", TimeText="timetext",
        GameOverText="faildialog/gameovertext", xpText="completedialog/xptext",
        totalxpText="completedialog/totalxptext", CoinBarText="coinbartext",
        controls=["drivingcontrols", "drivingcontrols"], controlsArr=["scheme1", "scheme2"],
        remainingControls=["pausebutton", "fuelbutton", "dashpanel"],
        ControlsButton="controlsbutton", control1=icons.STEER_BUTTONS, control2=icons.STEER_WHEEL,
        TimeBar="timebar", PauseButton="pausebutton", GearButton="gearbutton", gearF=icons.GEAR_DRIVE,
        gearR=icons.GEAR_REVERSE, handBrakToogle="handbrake", mirror="mirror", mirror_bg="mirrorbg",
        GasFiller="gasfiller", sliding_menu="slidingmenu", drums="truckdrums", woodlogs="trucklogs", woodlogs_reward="trucklogs",
        drums_reward="truckdrums",
        sidecollider_1truck="sidecollider1", sidecollider_2truck="sidecollider2", sidecollider_3truck="sidecollider3",
        Animation_Coins="completedialog/animcoins", Animation_TotalCash="completedialog/animtotalcash",
        doubleCashButton="completedialog/doublecash",
        Canvas="canvas", DaySkyBox="DaySky", nightSkyBox="NightSky", rainySkyBox="RainSky",
        directionallight_day="daylight", directionalLight_night="nightlight",
        buttonClickSound="snd_buttonclick", GPSound="snd_ambience", GPSound1="day_ambience",
        GPSound2="night_ambience", LevelCompeleteSound="snd_levelcomplete", LevelFailSound="snd_levelfail",
        brakesound="snd_airbrake", rainsound="snd_rain", coinssound="snd_coins", warninigSound="snd_warning",
        checkpointSound="snd_checkpoint", deathsound="snd_death"))
    # The level's best run, driven again beside the player (no body, no collider).
    out.append(Obj("Ghost", id="ghostcar").comp("GhostCar", material="GhostGlass"))
    out.append(cab_overlay())
    out.append(canvas())
    out.append(save_notice())
    return out


def write(out_dir):
    import os
    write_scene(os.path.join(out_dir, "scenes", "GamePlay.json"), objects(),
                "The gameplay scene: all ten levels, the player vehicles and the level interface.")
