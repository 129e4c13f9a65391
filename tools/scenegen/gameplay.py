"""Writes assets/scenes/GamePlay.json: the ten levels, the vehicles, the camera, the interface."""
import os
import sys

from scene import Obj, box, mesh, write
from ui import (AMBER, BLUE, DARK, GREEN, GREY, PANEL, RED, WHITE, button, call, dialog, panel, rect, stretch,
                text)
import levels
import vehicles

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

GS = "gameplay"  # the level controller's object


def gs(op, argument=None):
    return [call(GS, op, "GameplayScript", argument)]


def pedal(op):
    return [call("vehicleinput", op, "PedalControls")]


def dash(op):
    return [call("dashboard", op, "DashBoardControls")]


def sounds():
    root = Obj("Sounds")
    clips = [("ButtonClick", "click", False, 1.0), ("Ambience", "day_ambience", True, 0.6),
             ("LevelComplete", "level_complete", False, 1.0), ("LevelFail", "level_fail", False, 1.0),
             ("AirBrake", "air_brake", False, 1.0), ("Rain", "rain", True, 0.7), ("Coins", "coins", True, 0.9),
             ("Warning", "warning", False, 1.0), ("Checkpoint", "chime", False, 1.0),
             ("Death", "explosion", False, 1.0), ("Indicator", "indicator_tick", True, 0.8),
             ("EngineStart", "engine_start", False, 1.0)]
    for name, clip, loop, vol in clips:
        root.add(Obj(name, id="snd_" + name.lower()).comp("AudioSource", clip=clip, loop=loop, volume=vol))
    return root


def timed_offer(name, id, title, offer, watch_operation, height):
    """A rewarded-video offer with its ten-second count-down."""
    d, b = dialog(name, id, title, height=height)
    d.comp("RewardTimer", TimerText=id + "timer", TimerVal=10, mm_ss=False)
    b.add(text("Offer", offer, font=22, pos=(0, 60), size=(500, 50)))
    count = panel("CountDown", color=[0, 0, 0, 0], raycast=False, pos=(0, 0), size=(120, 60))
    count.add(text("TimerText", "10", id=id + "timer", font=40, color=AMBER, size=(120, 60)))
    b.add(count)
    b.add(button("Watch", "WATCH VIDEO", gs(watch_operation), color=GREEN, label_size=20, pos=(0, -90),
                 size=(260, 60)))
    return d, b


def canvas():
    c = Obj("GameCanvas", id="canvas")
    c.comp("Canvas", matchWidthOrHeight=0.5, sortingOrder=0)
    # Top bar: clock, cash, fuel, pause
    bar = panel("TimeBar", id="timebar", color=DARK, anchor=(0.5, 1), pos=(0, -8), size=(230, 58))
    bar.add(text("TimeText", "0 : 00", id="timetext", font=32, anchor=(0.5, 0.5), size=(220, 50)))
    c.add(bar)
    coins = panel("CoinBar", color=DARK, anchor=(0, 1), pos=(12, -8), size=(210, 50))
    coins.add(panel("Coin", color=AMBER, anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(32, 32)))
    coins.add(text("CoinBarText", "0", id="coinbartext", font=26, align="MiddleLeft", anchor=(0, 0.5),
                   pivot=(0, 0.5), pos=(54, 0), size=(150, 44)))
    c.add(coins)
    fuel = panel("FuelGauge", color=DARK, anchor=(1, 1), pivot=(1, 1), pos=(-84, -12), size=(220, 44))
    fuel.add(text("Label", "FUEL", font=18, anchor=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(56, 36)))
    track = panel("Track", color=[0.2, 0.2, 0.22, 1], anchor=(0, 0.5), pivot=(0, 0.5), pos=(66, 0), size=(140, 22))
    track.add(Obj("GasFiller", id="gasfiller").comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                                   pivot=[0, 0.5], anchoredPosition=[0, 0], sizeDelta=[0, 0])
              .comp("Image", color=[0.35, 0.78, 0.25, 1], type="Filled", fillMethod="Horizontal", fillOrigin=0,
                    fillAmount=1.0))
    fuel.add(track)
    c.add(fuel)
    c.add(button("FuelButton", "+", gs("NotEnoughCashDialgueActive"), id="fuelbutton", color=GREEN, label_size=28,
                 anchor=(1, 1), pivot=(1, 1), pos=(-84, -60), size=(44, 40)))
    c.add(button("PauseButton", "II", gs("pauseButtonClicked"), id="pausebutton", color=GREY, label_size=26,
                 anchor=(1, 1), pivot=(1, 1), pos=(-12, -10), size=(60, 60)))
    # Driving controls, shown by the engine start
    drive = Obj("DrivingControls", id="drivingcontrols", active=False)
    drive.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
               sizeDelta=[0, 0])
    s1 = Obj("Scheme1", id="scheme1", active=False)
    s1.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
            sizeDelta=[0, 0])
    s1.add(button("Left", "<", None, on_down=pedal("LeftDown"), on_up=pedal("LeftUp"), color=GREY, label_size=48,
                  anchor=(0, 0), pivot=(0.5, 0.5), pos=(90, 95), size=(120, 120)))
    s1.add(button("Right", ">", None, on_down=pedal("RightDown"), on_up=pedal("RightUp"), color=GREY,
                  label_size=48, anchor=(0, 0), pivot=(0.5, 0.5), pos=(235, 95), size=(120, 120)))
    s2 = Obj("Scheme2", id="scheme2", active=False)
    s2.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
            sizeDelta=[0, 0])
    wheel = panel("SteeringWheel", color=[0.15, 0.15, 0.17, 0.9], anchor=(0, 0), pivot=(0.5, 0.5), pos=(160, 150),
                  size=(230, 230))
    wheel.comp("SteeringWheelWidget", maximumSteeringAngle=200, returnSpeed=400,
               onAngle=[call("vehicleinput", "SetWheelAngle", "PedalControls", 0.0)])
    wheel.add(panel("Spoke", color=[0.6, 0.6, 0.62, 1], raycast=False, size=(200, 22)))
    wheel.add(panel("Hub", color=[0.8, 0.2, 0.15, 1], raycast=False, size=(54, 54)))
    s2.add(wheel)
    drive.add(s1, s2)
    drive.add(button("Throttle", "GO", None, on_down=pedal("ThrottleDown"), on_up=pedal("ThrottleUp"),
                     color=GREEN, anchor=(1, 0), pivot=(0.5, 0.5), pos=(-85, 110), size=(110, 170)))
    drive.add(button("Brake", "BRAKE", None, on_down=pedal("BrakeDown"), on_up=pedal("BrakeUp"), color=RED,
                     label_size=18, anchor=(1, 0), pivot=(0.5, 0.5), pos=(-220, 80), size=(120, 110)))
    gear = button("GearButton", "GEAR", gs("GearButtonClicked"), id="gearbutton", color=BLUE, label_size=18,
                  anchor=(1, 0), pivot=(0.5, 0.5), pos=(-340, 70), size=(90, 80))
    drive.add(gear)
    drive.add(button("CameraButton", "CAM", gs("changeCamera"), color=GREY, label_size=18, anchor=(1, 0.5),
                     pivot=(1, 0.5), pos=(-12, 70), size=(80, 64)))
    drive.add(button("RespawnButton", "RESET", gs("Respawn"), color=GREY, label_size=16, anchor=(1, 0.5),
                     pivot=(1, 0.5), pos=(-12, -4), size=(80, 64)))
    drive.add(button("ControlsButton", "STEER", gs("ControlSelectedButtonClicked"), id="controlsbutton",
                     color=GREY, label_size=16, anchor=(0, 0.5), pivot=(0, 0.5), pos=(12, 40), size=(90, 64)))
    hb = Obj("HandBrake", id="handbrake")
    hb.comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[12, -40],
            sizeDelta=[90, 64])
    hb.add(button("On", "P", gs("HandBrakeOn"), color=GREY, label_size=26, size=(90, 64)))
    hb.add(button("Off", "P", gs("HandBrakeOff"), color=RED, label_size=26, size=(90, 64), active=False))
    drive.add(hb)
    c.add(drive)
    # The engine start: releases the truck
    c.add(button("EngineStart", "START\nENGINE", dash("StartEngine"), id="enginestart", color=[0.75, 0.12, 0.10, 1],
                 label_size=24, anchor=(0.5, 0), pivot=(0.5, 0.5), pos=(0, 130), size=(170, 120)))
    # Dialogs
    d, b = dialog("ObjectiveDialog", "objectivedialog", "MISSION", active=True)
    b.add(text("Objective", "", id="objectivetext", font=22, size=(500, 150)))
    b.add(button("Ok", "OK", gs("okButtonClicked"), color=GREEN, anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 20),
                 size=(180, 60)))
    c.add(d)
    d, b = dialog("PauseDialog", "pausedialog", "PAUSED", height=340)
    b.add(button("Resume", "RESUME", gs("resumeButtonClicked"), color=GREEN, pos=(0, 40), size=(260, 60)))
    b.add(button("Restart", "RESTART", gs("restartButtonClicked"), color=BLUE, pos=(0, -35), size=(260, 60)))
    b.add(button("Home", "HOME", gs("homeButtonClicked"), color=GREY, pos=(0, -110), size=(260, 60)))
    c.add(d)
    d, b = dialog("LevelCompleteDialog", "completedialog", "LEVEL COMPLETE", height=380)
    b.add(text("RewardLabel", "Reward", font=22, pos=(-110, 80), size=(200, 40)))
    b.add(text("XpText", "0", id="xptext", font=30, color=AMBER, pos=(90, 80), size=(200, 40)))
    b.add(text("TotalLabel", "Cash", font=22, pos=(-110, 30), size=(200, 40)))
    b.add(text("TotalXpText", "0", id="totalxptext", font=30, color=AMBER, pos=(90, 30), size=(200, 40)))
    b.add(panel("CoinsAnimation", id="animcoins", color=AMBER, raycast=False, active=False, pos=(-200, 80),
                size=(30, 30)))
    b.add(panel("TotalCashAnimation", id="animtotalcash", color=AMBER, raycast=False, active=False, pos=(-200, 30),
                size=(30, 30)))
    b.add(button("DoubleCash", "x2 CASH (VIDEO)", gs("WatchVideoClicked_DoubleReward"), color=AMBER,
                 label_size=18, pos=(-120, -70), size=(220, 60)))
    b.add(button("Next", "NEXT", gs("NextButtonClicked"), color=GREEN, pos=(120, -70), size=(200, 60)))
    c.add(d)
    d, b = dialog("LevelFailDialog", "faildialog", "LEVEL FAILED", height=340)
    b.add(text("GameOverText", "Mission failed", id="gameovertext", font=24, color=[1, 0.8, 0.7, 1], pos=(0, 50),
               size=(520, 80)))
    b.add(button("Restart", "RESTART", gs("restartButtonClicked"), color=BLUE, pos=(-120, -70), size=(200, 60)))
    b.add(button("Home", "HOME", gs("homeButtonClicked"), color=GREY, pos=(120, -70), size=(200, 60)))
    c.add(d)
    d, b = dialog("RateUsDialogue", "ratedialog", "ENJOYING SUPPLY RUN?", height=300)
    b.add(text("Ask", "Tell us with a rating in the store.", font=20, pos=(0, 40), size=(500, 60)))
    b.add(button("Rate", "RATE", gs("RateUsCliShowLevelCompleteDialogcked"), color=GREEN, pos=(-170, -70),
                 size=(150, 56)))
    b.add(button("NotNow", "NOT NOW", gs("NotNowClicked"), color=GREY, label_size=18, pos=(0, -70), size=(150, 56)))
    b.add(button("Dislike", "NO", gs("DislikeClicked"), color=RED, pos=(170, -70), size=(150, 56)))
    c.add(d)
    d, b = timed_offer("RewardedVideoDialogue", "timeoffer", "TIME IS UP", "Watch a video for 80 more seconds.",
                       "WatchVideoClicked_TimeEarn", height=340)
    b.add(button("Close", "X", gs("cross"), color=RED, anchor=(1, 1), pivot=(0.5, 0.5), pos=(-8, -8), size=(48, 48)))
    c.add(d)
    d, b = dialog("NotEnoughCash", "fueloffer", "LOW ON FUEL?", height=300)
    b.add(text("Offer", "Watch a video to fill the tank to 70%.", font=22, pos=(0, 40), size=(500, 50)))
    b.add(button("Watch", "WATCH VIDEO", gs("WatchVideoClicked_GasFilling"), color=GREEN, label_size=20,
                 pos=(0, -70), size=(260, 60)))
    b.add(button("Close", "X", gs("NotEnoughCashDialgueDeActive"), color=RED, anchor=(1, 1), pivot=(0.5, 0.5),
                 pos=(-8, -8), size=(48, 48)))
    c.add(d)
    d, b = timed_offer("RewardedVideoDialogue_cargofall", "reviveoffer", "CARGO LOST",
                       "Watch a video to load it again and go on.", "WatchVideoClicked_CargoFall", height=320)
    c.add(d)
    load = stretch("Loading", id="loading", color=[0, 0, 0, 0.85], active=False)
    load.add(text("Text", "LOADING...", font=34, size=(400, 60)))
    c.add(load)
    # The filling station's own bar
    st = panel("StationBar", id="stationbar", color=DARK, active=False, anchor=(0.5, 0.5), pos=(0, 140),
               size=(360, 50))
    st.add(text("Label", "REFUELLING", font=18, anchor=(0.5, 1), pivot=(0.5, 0), pos=(0, 2), size=(300, 26)))
    st.add(Obj("Fill", id="stationfill").comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5],
                                              anchoredPosition=[0, 0], sizeDelta=[-12, -12])
           .comp("Image", color=[0.3, 0.75, 0.95, 1], type="Filled", fillMethod="Horizontal", fillOrigin=0,
                 fillAmount=0.0))
    c.add(st)
    mirror = panel("Mirror", id="mirror", color=[0.55, 0.65, 0.72, 0.9], active=False, raycast=False,
                   anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -80), size=(260, 70))
    mirror.tag = "mirror"
    c.add(mirror)
    return c


def main():
    objects = []
    # Lighting, sky and the shared ground
    objects.append(Obj("Lighting").comp("RenderSettings", skybox="DaySky", fog=True, fogColor=[0.78, 0.84, 0.9, 1],
                                        fogStartDistance=120, fogEndDistance=520))
    objects.append(Obj("DayLight", id="daylight", rot=(48, -35, 0)).comp("Light", color=[1, 0.96, 0.88, 1],
                                                                        intensity=1.1, shadows=True))
    objects.append(Obj("NightLight", id="nightlight", rot=(35, 40, 0), active=False)
                   .comp("Light", color=[0.45, 0.55, 0.85, 1], intensity=0.35, shadows=False))
    ground = Obj("Ground", pos=(0, -0.5, 0))
    ground.comp("BoxCollider", size=[4000, 1, 4000])
    ground.add(mesh("Surface", "Plane", (4000, 1, 4000), ["Ground"], pos=(0, 0.5, 0), shadows=False))
    objects.append(ground)

    gas = Obj("FuelStationTrigger", id="fueltrigger", pos=(-46, 0, 70))
    gas.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[10, 4, 8])
    gas.comp("MeshRenderer", mesh="Box", size=[8, 0.02, 6], materials=["Destination"], castShadows=False)
    gas.comp("GasFillingHandler", gasfilling="stationfill", gasBar="stationbar", animCamera="stationcam",
             BusCamera="camrig")
    gas.add(Obj("StationCamera", id="stationcam", pos=(-14, 6, -14), rot=(15, 45, 0), active=False)
            .comp("Camera", fieldOfView=55, depth=1))

    level_roots = [levels.level1(gas)] + [levels.simple_level(n) for n in range(2, 11)]
    objects.append(Obj("Levels").add(*level_roots))

    # The vehicles: entry 0 is never chosen
    vlist = Obj("Vehicles", id="vehicles")
    truck = vehicles.army_truck("ArmyTruck", "truck1", (0, 1.2, -12))
    vlist.add(truck)
    vlist.comp("FinalSelectedBus", Vehicles=[None, "truck1"], vehicleCam="camrig")
    objects.append(vlist)
    objects.append(vehicles.vehicle_input())
    objects.append(vehicles.camera_rig())

    objects.append(sounds())
    objects.append(Obj("EngineSounds").comp("AllEngineSounds", engineSounds=["truck1_engine"]))
    objects.append(Obj("Dashboard", id="dashboard").comp(
        "DashBoardControls", engineStartSound="snd_enginestart", indicatorSound="snd_indicator",
        engineStarUi="enginestart", controls=["drivingcontrols"]))

    level_ids = ["level%d" % n for n in range(1, 11)]
    spawn_ids = ["spawn%d" % n for n in range(1, 11)]
    objects.append(Obj("GameManager", id=GS).comp(
        "GameplayScript",
        levels=level_ids, levelTime=levels.LEVEL_TIME, SpownPoint=spawn_ids, levelobj=levels.OBJECTIVES,
        SpownPoint_3rdLevel="spawn3", SpownPoint_8rdLevel="spawn8",
        truck="truck1", vehicleCam="vehiclecam", controlHandling="vehicleinput", mobileButtonsHandler="vehicleinput",
        ObjectiveDialog="objectivedialog", pauseDialog="pausedialog", LevelFailDialog="faildialog",
        LevelCompleteDialog="completedialog", RateUsDialogue="ratedialog", RewardedVideoDialogue="timeoffer",
        RewardedVideoDialogue_cargofall="reviveoffer", NotEnoughCash="fueloffer", loading="loading",
        objectiveText="objectivetext", ObjectiveText="objectivetext", TimeText="timetext",
        GameOverText="gameovertext", xpText="xptext", totalxpText="totalxptext", CoinBarText="coinbartext",
        controls=["drivingcontrols", "drivingcontrols"], controlsArr=["scheme1", "scheme2"], remainingControls=[],
        ControlsButton="controlsbutton", TimeBar="timebar", PauseButton="pausebutton", GearButton="gearbutton",
        handBrakToogle="handbrake", mirror="mirror", GasFiller="gasfiller",
        Animation_Coins="animcoins", Animation_TotalCash="animtotalcash", Canvas="canvas",
        DaySkyBox="DaySky", nightSkyBox="NightSky", rainySkyBox="RainSky",
        directionallight_day="daylight", directionalLight_night="nightlight", brakeslights="truck1_brakelights",
        buttonClickSound="snd_buttonclick", GPSound="snd_ambience", GPSound1="day_ambience",
        GPSound2="night_ambience", LevelCompeleteSound="snd_levelcomplete", LevelFailSound="snd_levelfail",
        brakesound="snd_airbrake", rainsound="snd_rain", coinssound="snd_coins", warninigSound="snd_warning",
        checkpointSound="snd_checkpoint", deathsound="snd_death"))
    objects.append(canvas())

    out = os.path.join(ROOT, "assets", "scenes", "GamePlay.json")
    write(out, objects, "The gameplay scene: all ten levels, the player vehicles and the level interface.")
    print("wrote", out)


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    main()
