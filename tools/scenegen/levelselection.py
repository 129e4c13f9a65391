"""The "LevelSelection" scene: its own level panel with locks and stars, and the taxi selection
screen over a showroom of four vehicles."""
import os

import mainmenu as mm
import menuicons
import uianim
from scene import Obj, mesh, write_scene
from ui import GREEN, GREY, WHITE, button, call, panel, rect, save_notice, stretch, text

LS = "levelselection"
TAXI = "taxi"
TAXIS = mm.VEHICLES[:4]


def on(target, component, op, arg=None):
    return [call(target, op, component, arg)]


def level_panel():
    s = stretch("LSSScreen", id="lssscreen", color=[0.04, 0.06, 0.05, 0.7])
    s.add(uianim.typewriter(text("Title", "", font=40, color=mm.GOLD, anchor=(0.5, 1), pivot=(0.5, 1),
                                 pos=(0, -24), size=(700, 60)), "CHOOSE YOUR MISSION"))
    grid = uianim.pop(rect(Obj("Grid"), size=(800, 360), pos=(0, -10)), start=0.85, duration=0.35)
    buttons, locks = [], []
    for n in range(1, mm.LEVELS + 1):
        col, row = (n - 1) % 5, (n - 1) // 5
        pos = (-300 + col * 150, 70 - row * 170)
        buttons.append(button("Level%d" % n, str(n), on(LS, "LevelSelectionScript", "LevelButtonClicked", n),
                              color=[0.2, 0.36, 0.24, 1], label_size=40, pos=pos, size=(120, 120)))
        lock = rect(Obj("Lock%d" % n, id="lock%d" % n), pos=pos, size=(120, 120))
        lock.comp("Image", color=[0.05, 0.06, 0.07, 1], cornerRadius=14)  # hides the number under it
        lock.add(mm.icon("LockIcon", menuicons.LOCK, [0.9, 0.9, 0.9, 1], size=(56, 56)))
        locks.append(lock)
    grid.add(*buttons)
    grid.add(*locks)
    grid.add(*[mm.star_group(n) for n in range(1, mm.LEVELS + 1)])
    s.add(grid)
    s.add(button("Back", "BACK", on(LS, "LevelSelectionScript", "BackButtonClicked"), color=GREY, anchor=(0, 0),
                 pivot=(0, 0), pos=(20, 20), size=(150, 56)))
    s.add(button("UnlockVideo", "UNLOCK NEXT LEVEL (VIDEO)", on(LS, "LevelSelectionScript", "watchVideo"),
                 color=[0.55, 0.3, 0.75, 1], label_size=18, anchor=(1, 0), pivot=(1, 0), pos=(-20, 20),
                 size=(320, 56)))
    return s


def hub():
    """The scene's own main screen: back to the level panel or on to the main menu."""
    s = stretch("MainMenuScreen", id="hub", color=[0.04, 0.06, 0.05, 0.8], active=False)
    s.add(text("Title", "SUPPLY RUN", font=70, color=mm.GOLD, pos=(0, 150), size=(800, 90)))
    s.add(button("Levels", "MISSIONS", on("links", "SceneLink", "LoadScene", "LevelSelection"), color=GREEN,
                 label_size=30, pos=(0, 10), size=(280, 80)))
    s.add(button("MainMenu", "MAIN MENU", on("links", "SceneLink", "LoadScene", "MainMenu"), color=GREY,
                 label_size=24, pos=(0, -90), size=(240, 64)))
    return s


def taxi_screen():
    s = stretch("VehicleScreen", id="vehiclescreen", color=[0, 0, 0, 0], active=False)
    # The title brings in the drive button, the arrows and the back button one after another.
    s.add(uianim.chain_head(text("Title", "PICK YOUR RIDE", font=40, color=mm.GOLD, anchor=(0.5, 1),
                                 pivot=(0.5, 1), pos=(0, -20), size=(500, 56)), "ChainGarage"))
    s.add(uianim.waits(button("Left", "<", on(TAXI, "TaxiSelectionScript", "LeftNavButton_OnClick"),
                              id="leftbutton", color=[0.1, 0.12, 0.14, 0.85], label_size=48, pos=(-330, -20),
                              size=(80, 80))))
    s.add(uianim.waits(button("Right", ">", on(TAXI, "TaxiSelectionScript", "RightNavButton_OnClick"),
                              id="rightbutton", color=[0.1, 0.12, 0.14, 0.85], label_size=48, pos=(330, -20),
                              size=(80, 80))))
    locked = rect(Obj("Locked", id="lockedimg", active=False), pos=(0, -170), size=(460, 70))
    locked.comp("Image", color=[0.05, 0.06, 0.07, 0.85])
    locked.add(mm.icon("LockIcon", menuicons.LOCK, WHITE, anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0),
                       size=(44, 44)))
    locked.add(text("Cost", "", id="costtext", font=20, color=mm.GOLD, anchor=(0, 0.5), pivot=(0, 0.5),
                    pos=(60, 0), size=(260, 60), align="MiddleLeft"))
    locked.add(button("Buy", "BUY", on(TAXI, "TaxiSelectionScript", "BuyButtonClicked"), color=GREEN,
                      anchor=(1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(110, 52)))
    s.add(locked)
    s.add(uianim.pops(button("Selectbutton", "DRIVE", on(TAXI, "TaxiSelectionScript", "SelectButtonClicked"),
                             id="selectbutton", color=GREEN, label_size=30, anchor=(1, 0), pivot=(1, 0),
                             pos=(-20, 20), size=(220, 70))))
    s.add(button("Video", "+300 CASH (VIDEO)", on(TAXI, "TaxiSelectionScript", "VideoButtonClicked"),
                 color=[0.55, 0.3, 0.75, 1], label_size=17, anchor=(1, 1), pivot=(1, 1), pos=(-20, -86),
                 size=(220, 48)))
    s.add(uianim.waits(button("backButton", "BACK", on(TAXI, "TaxiSelectionScript", "BackButtonClicked"),
                              color=GREY, anchor=(0, 0), pivot=(0, 0), pos=(20, 20), size=(150, 56))))
    s.add(mm.loading_overlay())
    return s


def cash():
    bar = panel("CashBar", id="livedata", color=[0.05, 0.07, 0.09, 0.8], anchor=(1, 1), pivot=(1, 1),
                pos=(-20, -20), size=(220, 56))
    # Turning about its middle, the coin stays in its bar.
    bar.add(mm.icon("Coin", menuicons.COIN, mm.GOLD, anchor=(0, 0.5), pivot=(0.5, 0.5), pos=(30, 0), size=(40, 40))
            .comp("HudRotateCoin"))
    bar.add(text("Cash", "$ 0", id="taxicash", font=26, color=mm.GOLD, align="MiddleRight", anchor=(1, 0.5),
                 pivot=(1, 0.5), pos=(-16, 0), size=(190, 50)))
    return bar


def showroom():
    stuff = Obj("VehicleStuff", id="vehiclestuff", active=False)
    stuff.add(mesh("Floor", "Cylinder", (16, 0.3, 16), ["RoofGrey"], pos=(0, 0.85, 90), segments=48))
    stuff.add(mm.showroom_camera())
    row = Obj("Buses", id="buses", pos=(0, 1, 90))
    for i, v in enumerate(TAXIS):
        row.add(mm.showroom_vehicle(v, i))
    stuff.add(row)
    return stuff


def write(out_dir):
    c = Obj("Canvas").comp("Canvas", matchWidthOrHeight=0.5)
    # The cash bar under the vehicle screen, whose loading overlay covers everything.
    c.add(level_panel(), hub(), cash(), taxi_screen())
    sounds = Obj("Sounds")
    for id, clip, loop, vol in (("click", "click", False, 0.8), ("mm", "menu_music", True, 0.8)):
        sounds.add(Obj(id.title(), id=id).comp("AudioSource", clip=clip, loop=loop, volume=vol))
    ls = Obj("LevelSelection", id=LS).comp(
        "LevelSelectionScript", Locks=["lock%d" % n for n in range(1, mm.LEVELS + 1)], buttonClickSound="click",
        MM="mm", MainMenuScreen="hub", LSSScreen="lssscreen", VehicleScreen="vehiclescreen",
        vehiclestuff="vehiclestuff", menuLiveData="livedata")
    # The taxi screen's controller stands on an always-shown object: its row is set up at once.
    taxi = Obj("TaxiSelection", id=TAXI).comp(
        "TaxiSelectionScript", buses="buses", rightButton="rightbutton", leftButton="leftbutton",
        loading="loading", lockedImg="lockedimg", XPText="taxicash", costText="costtext",
        cost=[v[4] for v in TAXIS], buttonClickSound="click", SSsound="mm", SelectButton="selectbutton",
        vehiclestuff="vehiclestuff", VehicleScreen="vehiclescreen", LSSScreen="lssscreen")
    stars = Obj("LevelStars").comp("LevelSelectionStarScript", Stars=["stars%d" % n for n in range(1, mm.LEVELS + 1)])
    links = Obj("Links", id="links").comp("SceneLink", scene="MainMenu")
    objects = mm.world() + [showroom(), sounds, c, ls, taxi, stars, mm.best_times(), links, save_notice()]
    write_scene(os.path.join(out_dir, "scenes", "LevelSelection.json"), objects,
                "The level selection scene: its level panel with stars and the taxi selection screen.")
