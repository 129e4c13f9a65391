"""The main menu scene: the main screen, the level selection with its locks and stars, the
garage over a 3D showroom, the settings, rate, exit and about dialogs, and the loading overlay.
Also the menu loading scene that leads to it."""
import os

import animicons
import menuicons
import ui
import uianim
import vehicles
from scene import Obj, instance, mesh, write_prefab, write_scene
from ui import (AMBER, BLUE, DARK, GREEN, GREY, PANEL, RED, WHITE, button, call, dialog, panel, rect, save_notice,
                stretch, text)

MENU = "menu"
LEVELS = 10
GOLD = [0.98, 0.8, 0.25, 1]
DIM = [0.62, 0.66, 0.7, 1]

# The six showroom vehicles: name, prefab, paint, second paint, price and the four stats
# (strength, speed, handling, acceleration). Vehicle 1 is always owned.
VEHICLES = [
    ("ARMY TRUCK", "ArmyTruck", "ArmyGreen", "ArmyCanvas", 0, (0.85, 0.45, 0.4, 0.4)),
    ("DESERT HAULER", "ArmyTruck", "Sand", "ArmyCanvas", 2000, (0.9, 0.5, 0.45, 0.45)),
    ("SCHOOL BUS", "CityBus", "BusYellow", "RoofGrey", 4000, (0.65, 0.55, 0.5, 0.5)),
    ("CITY BUS", "CityBus", "HouseWallBlue", "RoofGrey", 6000, (0.7, 0.65, 0.55, 0.6)),
    ("SCOUT JEEP", "Jeep", "ArmyGreen", None, 9000, (0.5, 0.85, 0.85, 0.85)),
    ("RESCUE JEEP", "Jeep", "BarrierRed", None, 12000, (0.55, 0.95, 0.9, 0.95)),
]
# Metres between the showroom's vehicles: the neighbours stay clear of the one on show.
BUS_SPACING = 18
# The parts each prefab paints with the first and the second colour, and its height on the floor.
PAINTED = vehicles.PAINTED


def showroom_vehicle(v, i, id=None):
    name, prefab, paint, cover, price, stats = v
    y = PAINTED[prefab][2]
    overrides = {"": {"Rigidbody": {"isKinematic": True}}}
    overrides.update(vehicles.paint_overrides(prefab, paint, cover))
    return instance(prefab, name="Vehicle%d" % (i + 1), id=id, pos=(BUS_SPACING * i, y, 0), rot=(0, 215, 0),
                    overrides=overrides).comp("RotateCar")


def clicks(*ops):
    """Bindings on the menu controller, each (operation) or (operation, argument)."""
    out = []
    for op in ops:
        if isinstance(op, tuple):
            out.append(call(MENU, op[0], "MainMenuScript", op[1]))
        else:
            out.append(call(MENU, op, "MainMenuScript"))
    return out


def icon(name, sprite, color=WHITE, active=True, id=None, **r):
    o = rect(Obj(name, id=id, active=active), **r)
    o.comp("Image", sprite=sprite, color=color, raycastTarget=False, preserveAspect=True)
    return o


def cash_bar(name, text_id, anchor=(1, 1), pos=(-20, -20)):
    bar = panel(name, color=[0.05, 0.07, 0.09, 0.8], anchor=anchor, pivot=anchor, pos=pos, size=(220, 56))
    bar.add(icon("Coin", menuicons.COIN, GOLD, anchor=(0, 0.5), pivot=(0.5, 0.5), pos=(30, 0), size=(40, 40))
            .comp("HudRotateCoin"))
    bar.add(text("Cash", "0", id=text_id, font=28, color=GOLD, align="MiddleRight", anchor=(1, 0.5),
                 pivot=(1, 0.5), pos=(-16, 0), size=(150, 50)))
    return bar


def main_screen():
    s = stretch("MainMenuScreen", id="mainscreen", color=[0, 0, 0, 0])
    s.add(panel("TitlePlate", color=[0.05, 0.07, 0.06, 0.75], anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -30),
                size=(540, 150), raycast=False))
    # The title drops in and starts the buttons' entries one after another.
    s.add(uianim.chain_head(uianim.slide(text("Title", "SUPPLY RUN", font=76, color=GOLD, anchor=(0.5, 1),
                                             pivot=(0.5, 1), pos=(0, -40), size=(800, 90)),
                                        y=(160, -40), duration=0.7, ease="OutBack"), "ChainMainMenu"))
    s.add(uianim.typewriter(text("Subtitle", "", font=20, color=DIM, anchor=(0.5, 1), pivot=(0.5, 1),
                                 pos=(0, -128), size=(800, 30)), "ARMY TRUCK MISSIONS AGAINST THE CLOCK"))
    s.add(cash_bar("CashBar", "maincash"))
    # Hidden and shown again on its own by the menu: it keeps its entry once played.
    s.add(uianim.waits(button("Play", "PLAY", clicks("PlayButtonClicked"), id="playbutton", color=GREEN,
                              label_size=44, pos=(0, -10), size=(300, 100)), keep=True))
    # Close under PLAY: on a 20:9 screen the canvas is short and the tips' strip rises to it.
    s.add(uianim.waits(button("carselection", "GARAGE", clicks("GarageButtonClickedMM"), color=AMBER,
                              label_size=26, pos=(0, -108), size=(240, 64))))
    # The bottom row rises in one button after another; the side buttons slide in from the left.
    bottom = [
        button("Settings", "SETTINGS", clicks("SettingButtonClicked"), id="settingbutton", color=GREY,
               label_size=20, anchor=(0, 0), pivot=(0, 0), pos=(20, 20), size=(150, 56)),
        button("rate", "RATE US", clicks("RateDialogueActive"), id="ratebutton", color=BLUE, label_size=20,
               anchor=(0, 0), pivot=(0, 0), pos=(180, 20), size=(150, 56)),
        button("MoreGames", "MORE GAMES", clicks("MoreAppsButtonClicked"), color=BLUE, label_size=18,
               anchor=(0, 0), pivot=(0, 0), pos=(340, 20), size=(150, 56)),
        button("About", "ABOUT", [call("about", "aboutUsButtonClicked", "aboutUsScript")] +
               clicks("aboutUsButtonClicked"), color=GREY, label_size=20, anchor=(1, 0), pivot=(1, 0),
               pos=(-180, 20), size=(150, 56)),
        button("Exit", "EXIT", clicks("ExitButtonClicked"), color=RED, label_size=20, anchor=(1, 0), pivot=(1, 0),
               pos=(-20, 20), size=(150, 56)),
    ]
    for i, b in enumerate(bottom):
        if b.name == "rate":
            s.add(uianim.waits(b))  # its turn comes in the title's chain
        else:
            s.add(uianim.slide(b, y=(-90, 20), duration=0.45, delay=0.15 * i, ease="OutBack"))
    s.add(uianim.slide(button("Intro", "BRIEFING", [call("intro", "Go", "LoadingLink")],
                              color=[0.3, 0.36, 0.28, 1], label_size=18, anchor=(0, 0.5), pivot=(0, 0.5),
                              pos=(20, -140), size=(190, 56)), x=(-240, 20), duration=0.5, delay=0.5,
                       ease="OutCubic"))
    s.add(uianim.slide(button("Missions", "MISSION MAP", [call("links", "LoadScene", "SceneLink",
                                                               "LevelSelection")],
                              color=[0.25, 0.45, 0.35, 1], label_size=18, anchor=(0, 0.5), pivot=(0, 0.5),
                              pos=(20, -70), size=(190, 56)), x=(-240, 20), duration=0.5, delay=0.35,
                       ease="OutCubic"))
    s.add(uianim.slide(button("Daily", "DAILY BONUS", [call("bonus", "DailyBonusToggle", "DailyBonus", True)],
                              color=[0.85, 0.45, 0.1, 1], label_size=18, anchor=(0, 0.5), pivot=(0, 0.5),
                              pos=(20, 0), size=(190, 56)), x=(-240, 20), duration=0.5, delay=0.2,
                       ease="OutCubic"))
    s.add(uianim.tips_carousel())
    s.add(uianim.radar(anchor=(0, 0.5), pivot=(0, 0.5), pos=(20, 80), size=(72, 72)))
    s.add(*cross_promo())
    s.add(button("FreeCash", "+300 CASH (VIDEO)", clicks("WatchVideoButtonForXP"), color=[0.55, 0.3, 0.75, 1],
                 label_size=17, anchor=(1, 1), pivot=(1, 1), pos=(-20, -86), size=(220, 48)))
    s.add(button("Privacy", "Privacy policy", clicks("privacyLink"), color=[0, 0, 0, 0.35], label_size=14,
                 anchor=(0, 1), pivot=(0, 1), pos=(20, -20), size=(160, 48)))
    return s


def level_button(n):
    """The level's button and its lock: a sibling drawn above it that takes its touches."""
    col, row = (n - 1) % 5, (n - 1) // 5
    pos = (-300 + col * 150, 70 - row * 170)
    b = button("Level%d" % n, str(n), clicks(("LevelButtonClicked", n)), color=[0.2, 0.36, 0.24, 1],
               label_size=40, pos=pos, size=(120, 120))
    lock = rect(Obj("Lock%d" % n, id="lock%d" % n), pos=pos, size=(120, 120))
    lock.comp("Image", color=[0.05, 0.06, 0.07, 1], cornerRadius=ui.RADIUS)  # hides the number under it
    lock.add(icon("LockIcon", menuicons.LOCK, [0.9, 0.9, 0.9, 1], size=(56, 56)))
    return b, lock


def star_group(n):
    """Children 1..3 are the stars, off until lit; child 0 is the dim backing."""
    col, row = (n - 1) % 5, (n - 1) // 5
    g = rect(Obj("Stars%d" % n, id="stars%d" % n), pos=(-300 + col * 150, -10 - row * 170), size=(120, 34))
    back = rect(Obj("Back"), size=(120, 34))
    for k in range(3):
        back.add(icon("Slot%d" % (k + 1), menuicons.STAR, [1, 1, 1, 0.18], pos=(-36 + 36 * k, 0), size=(30, 30)))
    g.add(back)
    for k in range(3):
        star = rect(Obj("Star%d" % (k + 1)), pos=(-36 + 36 * k, 0), size=(30, 30))
        star.comp("Image", enabled=False, sprite=menuicons.STAR, color=GOLD, raycastTarget=False,
                  preserveAspect=True)
        g.add(star)
    # The level's best time (BestTimes), over the foot of its button.
    g.add(text("BestTime", "", id="besttime%d" % n, font=15, color=GOLD, pos=(0, 34), size=(116, 22)))
    return g


def best_times():
    return Obj("BestTimes").comp("BestTimes", times=["besttime%d" % n for n in range(1, LEVELS + 1)])


def level_screen():
    s = stretch("LSSScreen", id="lssscreen", color=[0.04, 0.06, 0.05, 0.7], active=False)
    s.add(uianim.slide(text("Title", "SELECT LEVEL", font=44, color=GOLD, anchor=(0.5, 1), pivot=(0.5, 1),
                            pos=(0, -24), size=(600, 60)), y=(120, -24), duration=0.5, ease="OutBack"))
    s.add(cash_bar("CashBar", "lsscash"))
    grid = uianim.pop(rect(Obj("Grid"), size=(800, 360), pos=(0, -10)), start=0.85, duration=0.35)
    pairs = [level_button(n) for n in range(1, LEVELS + 1)]
    grid.add(*[b for b, _ in pairs])
    grid.add(*[lock for _, lock in pairs])
    for n in range(1, LEVELS + 1):
        grid.add(star_group(n))
    s.add(grid)
    s.add(button("Back", "BACK", clicks("BackButtonClicked"), color=GREY, anchor=(0, 0), pivot=(0, 0),
                 pos=(20, 20), size=(150, 56)))
    s.add(button("UnlockVideo", "UNLOCK NEXT LEVEL (VIDEO)", clicks("WatchVideoButtonForLevel"),
                 color=[0.55, 0.3, 0.75, 1], label_size=18, anchor=(1, 0), pivot=(1, 0), pos=(-20, 20),
                 size=(320, 56)))
    return s


def stat_bar(label, id, y):
    row = rect(Obj(label + "Row"), anchor=(0, 0.5), pivot=(0, 0.5), pos=(14, y), size=(172, 36))
    row.add(text("Label", label.upper(), font=14, color=DIM, align="MiddleLeft", anchor=(0, 1), pivot=(0, 1),
                 size=(172, 18)))
    row.add(panel("Track", color=[0, 0, 0, 0.6], anchor=(0, 0), pivot=(0, 0), size=(172, 12), raycast=False))
    bar = rect(Obj("Fill", id=id), anchor=(0, 0), pivot=(0, 0), size=(172, 12))
    bar.comp("Image", color=AMBER, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0,
             raycastTarget=False)
    row.add(bar)
    return row


def vehicle_screen():
    s = stretch("VehicleScreen", id="vehiclescreen", color=[0, 0, 0, 0], active=False)
    # The title brings in the select button, the arrows and the back button one after another.
    s.add(uianim.chain_head(text("Title", "GARAGE", font=40, color=GOLD, anchor=(0.5, 1), pivot=(0.5, 1),
                                 pos=(0, -20), size=(400, 56)), "ChainGarage"))
    s.add(cash_bar("CashBar", "garagecash"))
    # Low at the left, clear of the turntable.
    stats = uianim.slide(panel("Stats", color=[0.04, 0.05, 0.06, 0.72], anchor=(0, 0), pivot=(0, 0),
                               pos=(20, 92), size=(200, 196), sprite="ui_panel"), x=(-240, 20), duration=0.45)
    stats.add(text("Heading", "STATS", font=18, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -6),
                   size=(180, 24)))
    for i, (label, id) in enumerate((("Acceleration", "statacc"), ("Speed", "statspeed"),
                                     ("Strength", "statstrength"), ("Handling", "stathandling"))):
        stats.add(stat_bar(label, id, 50 - i * 40))
    s.add(stats)
    s.add(uianim.waits(button("Left", None, clicks("LeftNavButton_OnClick"), id="leftbutton", color=[0.1, 0.12, 0.14, 0.85],
                 icon=ui.ICON_LEFT, label_size=36, radius=40, anchor=(0.5, 0.5), pos=(-130 + 0, -150), size=(80, 80))))
    s.add(uianim.waits(button("Right", None, clicks("RightNavButton_OnClick"), id="rightbutton", color=[0.1, 0.12, 0.14, 0.85],
                 icon=ui.ICON_RIGHT, label_size=36, radius=40, anchor=(0.5, 0.5), pos=(130, -150), size=(80, 80))))
    locked = rect(Obj("Locked", id="lockedimg", active=False), anchor=(0.5, 0.5), pos=(0, -150), size=(170, 80))
    locked.comp("Image", color=[0.05, 0.06, 0.07, 0.85], sprite="ui_round", cornerRadius=ui.RADIUS)
    locked.add(icon("LockIcon", menuicons.LOCK, [0.95, 0.95, 0.95, 1], anchor=(0, 0.5), pivot=(0, 0.5),
                    pos=(8, 0), size=(44, 44)))
    locked.add(icon("Coin", menuicons.COIN, GOLD, anchor=(0, 0.5), pivot=(0, 0.5), pos=(56, 0), size=(26, 26)))
    locked.add(text("Cost", "0", id="costtext", font=24, color=GOLD, align="MiddleLeft", anchor=(0, 0.5),
                    pivot=(0, 0.5), pos=(86, 0), size=(84, 40)))
    locked.add(button("Buy", "BUY", clicks("BuyButtonClicked"), color=GREEN, label_size=24, anchor=(0.5, 0),
                      pivot=(0.5, 1), pos=(0, -8), size=(170, 54)))
    s.add(locked)
    s.add(uianim.pops(button("Selectbutton", "SELECT", clicks("SelectButtonClicked"), id="selectbutton",
                             color=GREEN, label_size=30, anchor=(1, 0), pivot=(1, 0), pos=(-20, 20),
                             size=(220, 70))))
    s.add(button("Video", "+300 CASH (VIDEO)", clicks("VideoButtonClicked"), color=[0.55, 0.3, 0.75, 1],
                 label_size=17, anchor=(1, 1), pivot=(1, 1), pos=(-20, -86), size=(220, 48)))
    s.add(text("Recommended", "RECOMMENDED", id="recommended", font=18, color=AMBER, anchor=(0.5, 1),
               pivot=(0.5, 1), pos=(0, -76), size=(300, 26)))
    s.add(uianim.waits(button("backButton", "BACK", clicks("BackButtonClicked"), color=GREY, anchor=(0, 0),
                              pivot=(0, 0), pos=(20, 20), size=(150, 56))))
    names = rect(Obj("Names"), anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(400, 40))
    names.add(text("Hint", "Turn the showroom with the arrows", font=16, color=DIM, size=(400, 40)))
    s.add(names)
    # The vehicle on show, over its price or its SELECT.
    s.add(text("VehicleName", "", id="vehiclename", font=26, face="Bold", color=WHITE, anchor=(0.5, 0.5),
               pos=(0, -92), size=(240, 34), shadow=[0, 0, 0, 0.8]))
    return s


def toggle_pair(label, y, on_id, off_id, op, on_click=None, id=None):
    """ON and OFF over each other; a click on the one shown calls the menu's op (or on_click)."""
    on_click = on_click or clicks(op)
    row = rect(Obj(label + "Row", id=id), pos=(0, y), size=(480, 60))
    row.add(text("Label", label, font=24, align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0),
                 size=(260, 50)))
    row.add(button("On", "ON", on_click, id=on_id, color=GREEN, anchor=(1, 0.5), pivot=(1, 0.5),
                   pos=(-10, 0), size=(130, 50)))
    row.add(button("Off", "OFF", on_click, id=off_id, color=RED, anchor=(1, 0.5), pivot=(1, 0.5),
                   pos=(-10, 0), size=(130, 50), active=False))
    return row


QUALITY = ["LOW", "MEDIUM", "HIGH"]


def animated_dialog(*args, **kw):
    """A dialog whose backdrop fades in while its box scales up."""
    d, b = dialog(*args, **kw)
    uianim.fade(d, 0, DARK[3], duration=0.25)
    uianim.pop(b, start=0.7, duration=0.25)
    return d, b


def settings_dialog():
    d, b = animated_dialog("SettingDialogue", "settingdialog", "SETTINGS", width=560, height=470)
    b.add(toggle_pair("Music", 135, "soundon", "soundoff", "SoundFunction"))
    b.add(toggle_pair("Click sounds", 65, "musicon", "musicoff", "musicFunction"))
    ghost = toggle_pair("Ghost of best run", -5, "ghoston", "ghostoff", None,
                        on_click=[call("ghostrow", "GhostFunction", "GhostSetting")], id="ghostrow")
    b.add(ghost.comp("GhostSetting", onButton="ghoston", offButton="ghostoff"))
    b.add(text("QualityLabel", "Graphics", font=24, align="MiddleLeft", pos=(-120, -75), size=(240, 40)))
    for i, name in enumerate(QUALITY):
        q = button("Quality%d" % i, name, clicks(("setQualitySettings_Manually", i)), color=BLUE, label_size=18,
                   pos=(-160 + 160 * i, -130), size=(140, 50))
        q.add(icon("Tick", menuicons.STAR, GOLD, id="tick%d" % i, active=(i == 1), anchor=(1, 1), pivot=(0.5, 0.5),
                   size=(26, 26)))
        b.add(q)
    b.add(button("Close", None, icon=ui.ICON_CLOSE, label_size=24, radius=24,
                 on_click=clicks(("HideDialogue", {"object": "settingdialog"})), color=RED, anchor=(1, 1),
                 pivot=(0.5, 0.5), pos=(-8, -8), size=(48, 48)))
    return d


def rate_dialog():
    """The stars, and a row of three answers below them: a like that goes to the store, not now,
    and no thanks. The question's own entry brings in the logo and the three answers one after
    another (NextAnim: LogoAnim, LikeButtonAnim, NotNowButtonAnim, FeedbackButtonAnim)."""
    d, b = animated_dialog("RateDialog", "ratedialog", "RATE SUPPLY RUN", width=620, height=400)
    d.comp("handleRateUs", whiteStar=menuicons.STAR_OFF, YellowStar=menuicons.STAR,
           Stars=["rate%d" % k for k in range(1, 6)], RateUsButton="ratenow", ThanksNote="thanks",
           buttonClickSound="click")
    b.add(uianim.waits(icon("RateLogo", menuicons.STAR, GOLD, anchor=(0, 1), pivot=(0.5, 0.5), pos=(40, -36),
                            size=(56, 56))))
    b.add(uianim.chain_head(text("Ask", "How many stars would you give us?", font=20, color=DIM, pos=(0, 105),
                                 size=(500, 30)), "ChainRate"))
    for k in range(1, 6):
        star = rect(Obj("Star%d" % k, id="rate%d" % k), pos=(-160 + 80 * (k - 1), 45), size=(64, 64))
        star.comp("Image", sprite=menuicons.STAR_OFF, color=GOLD)
        star.comp("Button", onClick=[call("ratedialog", "StarClicked", "handleRateUs", k)])
        b.add(star)
    b.add(button("RateNow", "RATE", [call("ratedialog", "RateNow", "handleRateUs")] + clicks("RatebuttonClicked"),
                 id="ratenow", color=GREEN, active=False, pos=(0, -35), size=(160, 52)))
    b.add(uianim.waits(button("RateButton", "I LIKE IT", clicks("RatebuttonClicked"), color=GREEN,
                              icon=ui.ICON_THUMBS_UP, label_size=18, pos=(-190, -125), size=(170, 56))))
    b.add(uianim.waits(button("NotnowButton", "NOT NOW", clicks("NotNowButtonClicked"), color=GREY,
                              label_size=18, pos=(0, -125), size=(170, 56))))
    b.add(uianim.waits(button("FeedBackButton", "NO THANKS", clicks("neverButtonClicked"), color=RED,
                              icon=ui.ICON_THUMBS_DOWN, label_size=18, pos=(190, -125), size=(170, 56))))
    thanks = panel("Thanks", id="thanks", color=PANEL, active=False, size=(620, 400))
    thanks.add(text("Note", "Thank you!", font=40, color=GOLD, pos=(0, 40), size=(500, 60)))
    thanks.add(button("Ok", "OK", [call("ratedialog", "DismisThanksNote", "handleRateUs")], color=GREEN,
                      pos=(0, -80), size=(160, 56)))
    b.add(thanks)
    return d


def exit_dialog():
    d, b = animated_dialog("ExitDialog", "exitdialog", "LEAVE THE BASE?", width=520, height=280)
    d.comp("ExitDialogHandler")
    b.add(text("Ask", "Do you really want to quit?", font=22, color=DIM, pos=(0, 30), size=(460, 40)))
    b.add(button("Quit", "QUIT", [call("exitdialog", "ShowAd", "ExitDialogHandler")], color=RED, pos=(-100, -70),
                 size=(170, 56)))
    b.add(button("Stay", "STAY", [call("exitdialog", "ExitDialogue", "ExitDialogHandler")], color=GREEN,
                 pos=(100, -70), size=(170, 56)))
    return d


def about_dialog():
    d, b = animated_dialog("AboutDialog", "aboutdialog", "ABOUT", width=620, height=460)
    b.add(text("Blurb", "Supply Run: drive troops and supplies through ten missions.\nMade by Supply Run Games.",
               font=18, color=DIM, pos=(0, 130), size=(560, 60)))
    for i, (label, op) in enumerate((("FACEBOOK", "facebookButtonClicked"), ("TWITTER", "twitterButtonClicked"),
                                     ("COMMUNITY", "gPlusButtonClicked"), ("YOUTUBE", "youtubeButtonClicked"))):
        b.add(button(label.title(), label, [call("about", op, "aboutUsScript")], color=BLUE, label_size=16,
                     pos=(-210 + 140 * i, 60), size=(130, 48)))
    b.add(text("OtherGames", "OUR OTHER GAMES", font=18, color=WHITE, pos=(0, 10), size=(400, 30)))
    for i, (name, line, _, _) in enumerate(menuicons.OTHER_GAMES):
        g = button("Game%d" % (i + 1), None, [call("about", "game%dClicked" % (i + 1), "aboutUsScript")],
                   color=[0.2, 0.24, 0.29, 1], pos=(-213 + 142 * i, -74), size=(136, 116))
        g.add(icon("Icon", menuicons.OTHER_GAME_ICONS[i], pos=(0, 28), size=(52, 52)))
        g.add(text("Name", name, font=13, face="Bold", pos=(0, -14), size=(130, 18)))
        g.add(text("Line", line, font=12, color=DIM, pos=(0, -40), size=(128, 32)))
        b.add(g)
    b.add(button("More", "ALL OUR GAMES", [call("about", "moreButtonClicked", "aboutUsScript")], color=GREEN,
                 label_size=16, pos=(0, -180), size=(220, 48)))
    b.add(button("Close", None, icon=ui.ICON_CLOSE, label_size=24, radius=24,
                 on_click=[call("about", "crossButtonClicked", "aboutUsScript")] + clicks("HideaboutUsButtonClicked"), color=RED, anchor=(1, 1), pivot=(0.5, 0.5), pos=(-8, -8),
                 size=(48, 48)))
    return d


def not_enough_dialog():
    d, b = animated_dialog("NotEnoughCash", "notenough", "NOT ENOUGH CASH", width=520, height=280)
    b.add(text("Ask", "Finish levels or watch a video for more cash.", font=20, color=DIM, pos=(0, 30),
               size=(480, 40)))
    b.add(button("Video", "+300 (VIDEO)", clicks("VideoButtonClicked"), color=[0.55, 0.3, 0.75, 1],
                 label_size=18, pos=(-100, -70), size=(180, 56)))
    b.add(button("Ok", "OK", clicks(("HideDialogue", {"object": "notenough"})), color=GREEN, pos=(100, -70),
                 size=(170, 56)))
    return d


# The daily cards: (type, amount or vehicle number).
BONUSES = [("Coins", 500), ("Coins", 1000), ("CarUnlock", 2), ("Coins", 1500), ("Coins", 2000),
           ("CarUnlock", 4), ("Coins", 3000)]


def cross_promo():
    """A strip of three cards for the maker's other games, and a slideshow beside the title."""
    row = panel("CrossPromo", id="crosspromo", color=[0.04, 0.05, 0.06, 0.7], anchor=(1, 0.5), pivot=(1, 0.5),
                pos=(-20, -30), size=(230, 96))
    row.add(text("Label", "MORE GAMES", font=14, color=DIM, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -2),
                 size=(220, 18)))
    for i in range(3):
        card = rect(Obj("Card%d" % (i + 1), id="promocard%d" % i), anchor=(0, 0), pivot=(0, 0),
                    pos=(10 + 72 * i, 8), size=(66, 66))
        card.comp("Image", sprite=menuicons.PROMO[i])
        card.comp("Button", onClick=[call("crosspromo", "CrosPromoSpecificButton", "CrossPromoCards",
                                          {"object": "promocard%d" % i})])
        row.add(card)
    p = menuicons.PROMO
    row.comp("CrossPromoCards", CardImages=["promocard%d" % i for i in range(3)],
             CardSourceImage1=[p[0], p[1], p[2]], CardSourceImage2=[p[1], p[2], p[0]],
             CardSourceImage3=[p[2], p[0], p[1]])
    show = panel("Featured", color=[0, 0, 0, 0.5], anchor=(1, 0.5), pivot=(1, 0.5), pos=(-20, 75),
                 size=(110, 110), raycast=False)
    slides = []
    for i in range(3):
        slides.append("slide%d" % i)
        show.add(icon("Slide%d" % (i + 1), menuicons.PROMO[i], id="slide%d" % i, active=(i == 0), size=(100, 100)))
    show.comp("ImagesSwiper", Images=slides)
    return [row, show]


def daily_bonus_panel():
    d, b = animated_dialog("DailyBonus", "dailybonus", "DAILY BONUS", width=900, height=380)
    b.add(text("DaysLeft", "0", id="daysleft", font=18, color=DIM, anchor=(0.5, 0), pivot=(0.5, 0), pos=(90, 14),
               size=(60, 30), align="MiddleLeft"))
    b.add(text("DaysLeftLabel", "CARDS LEFT:", font=18, color=DIM, anchor=(0.5, 0), pivot=(0.5, 0),
               pos=(-30, 14), size=(160, 30), align="MiddleRight"))
    for i, (kind, amount) in enumerate(BONUSES):
        card = rect(Obj("Card%d" % (i + 1), id="card%d" % i), pos=(-369 + 123 * i, 0), size=(110, 200))
        card.comp("Image", color=[1, 1, 1, 0.67], sprite=menuicons.CARD)
        card.comp("Button", interactable=False,
                  onClick=[call("bonus", "GiveBonus", "DailyBonus", i)])
        card.add(text("Day", "DAY %d" % (i + 1), font=18, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1),
                      pos=(0, -8), size=(100, 26)))
        if kind == "Coins":
            card.add(icon("Coin", menuicons.COIN_GOLD, pos=(0, 10), size=(56, 56)))
            card.add(text("Amount", "%d" % amount, font=22, color=GOLD, pos=(0, -46), size=(100, 30)))
        else:
            card.add(icon("Truck", menuicons.LOCK, [0.7, 0.95, 0.7, 1], pos=(0, 10), size=(50, 50)))
            card.add(text("Amount", VEHICLES[amount - 1][0].split()[-1], font=16, color=[0.7, 0.95, 0.7, 1],
                          pos=(0, -46), size=(104, 30)))
        # Shown on a card already collected (DailyBonus); texts only, so the card's dimming
        # leaves the mark bright.
        claimed = rect(Obj("Claimed", active=False), size=(110, 200))
        claimed.add(text("Tick", ui.ICON_CHECK, font=44, face="Icons", color=[0.45, 0.95, 0.45, 1], pos=(0, 12),
                         size=(100, 56), shadow=[0, 0, 0, 0.8]))
        claimed.add(text("Label", "CLAIMED", font=16, face="Bold", color=[0.45, 0.95, 0.45, 1], pos=(0, -72),
                         size=(104, 24)))
        card.add(claimed)
        if i > 0:
            timer = panel("Timer", color=[0, 0, 0, 0.7], raycast=False, active=False, anchor=(0.5, 0),
                          pivot=(0.5, 0), pos=(0, 6), size=(100, 28))
            timer.add(text("Time", "00:00:00", id="timer%d" % i, font=16, color=AMBER, size=(100, 28)))
            card.add(timer)
        b.add(card)
    b.add(button("Close", None, icon=ui.ICON_CLOSE, label_size=24, radius=24,
                 on_click=[call("bonus", "DailyBonusToggle", "DailyBonus", False)], id="bonuscross",
                 color=RED, anchor=(1, 1), pivot=(0.5, 0.5), pos=(-36, -36), size=(48, 48)))
    b.add(text("TapHint", "", id="bonushint", font=18, color=GOLD, pos=(0, -126), size=(760, 28)))
    _bonus_cash(b)
    return d


def daily_bonus():
    """The panel's controller, on an object that is always there (the panel starts hidden)."""
    return Obj("DailyBonus", id="bonus").comp(
        "DailyBonus", XPText="bonuscash", dailyBonusUIObject="dailybonus", crossButton="bonuscross", tapHint="bonushint",
        remainingDaysText=["daysleft"],
        dailyBonuses=[{"bonusType": k, "integer": a, "bonusButton": "card%d" % i} for i, (k, a) in enumerate(BONUSES)])


def _bonus_cash(b):
    b.add(text("Cash", "0", id="bonuscash", font=22, color=GOLD, anchor=(0, 0), pivot=(0, 0), pos=(20, 14),
               size=(200, 30), align="MiddleLeft"))


def loading_overlay():
    o = stretch("Loading", id="loading", color=[0.03, 0.04, 0.04, 0.94], active=False)
    o.add(text("Label", "LOADING...", font=40, color=GOLD, size=(500, 60)))
    o.add(uianim.radar(pos=(0, -90), size=(96, 96)))
    return o


def showroom():
    """The 3D showroom: a turntable floor, its lights and the row of six vehicles, 10 units
    apart along the row's x axis, vehicle 1 first."""
    stuff = Obj("VehicleStuff", id="vehiclestuff", active=False)
    stuff.add(mesh("Floor", "Cylinder", (16, 0.3, 16), ["RoofGrey"], pos=(0, 0.85, 90), segments=48))
    stuff.add(mesh("FloorRing", "Cylinder", (17, 0.2, 17), ["RoadLine"], pos=(0, 0.8, 90), segments=48,
                   shadows=False))
    stuff.add(showroom_camera())
    row = Obj("Buses", id="buses", pos=(0, 1, 90))
    for i, v in enumerate(VEHICLES):
        row.add(showroom_vehicle(v, i, id="vehicle%d" % (i + 1)))
    stuff.add(row)
    return stuff


def showroom_camera():
    """Shown with the showroom and drawn over the flying menu camera, so the garage stays framed."""
    return Obj("ShowroomCamera", pos=(0, 6, 69), rot=(11, 0, 0)).comp(
        "Camera", fieldOfView=45, nearClipPlane=0.3, farClipPlane=600, depth=1,
        cullingMask=~(1 << vehicles.MAP_LAYER))


def states():
    root = Obj("VehicleStates")
    for i, (name, prefab, paint, cover, price, (strength, speed, handling, acc)) in enumerate(VEHICLES):
        root.add(Obj("State%d" % (i + 1), id="state%d" % (i + 1)).comp(
            "StatesHandler", sterngth=strength, speed=speed, handling=handling, accelaration=acc))
    return root


def sounds():
    root = Obj("Sounds")
    for id, clip, loop, vol in (("click", "click", False, 0.8), ("whoosh", "whoosh", False, 0.7),
                                ("mmsound", "menu_music", True, 0.8), ("scroll", "whoosh", False, 0.5)):
        name = "ScrollSound" if id == "scroll" else id.title()  # NextAnim plays it by this name
        root.add(Obj(name, id=id).comp("AudioSource", clip=clip, loop=loop, volume=vol))
    return root


def canvas():
    c = Obj("MenuCanvas").comp("Canvas", matchWidthOrHeight=0.5)
    c.add(main_screen())
    c.add(level_screen())
    c.add(vehicle_screen())
    c.add(not_enough_dialog())
    c.add(settings_dialog())
    c.add(rate_dialog())
    c.add(about_dialog())
    c.add(daily_bonus_panel())
    c.add(exit_dialog())
    c.add(loading_overlay())
    return c


def controller():
    m = Obj("MainMenu", id=MENU)
    m.comp("MainMenuScript",
           AllXpText=["maincash", "lsscash", "garagecash"], ShowExitAd="exitdialog", PlayButton="playbutton",
           SettingButton="settingbutton", RateButton="ratebutton", RateDialog="ratedialog",
           buttonClickSound="click", whooshsound="whoosh", MMSound="mmsound", SettingDialogue="settingdialog",
           soundOn="soundon", soundOff="soundoff", musicOn="musicon", musicOff="musicoff",
           MainMenuScreen="mainscreen", LSSScreen="lssscreen", VehicleScreen="vehiclescreen",
           vehiclestuff="vehiclestuff", Locks=["lock%d" % n for n in range(1, LEVELS + 1)], loading="loading",
           XPText="garagecash", qualitySettingTick=["tick%d" % i for i in range(len(QUALITY))],
           buses="buses", leftButton="leftbutton", rightButton="rightbutton", lockedImg="lockedimg",
           SelectButton="selectbutton", costText="costtext", cost=[v[4] for v in VEHICLES],
           vehicleNameText="vehiclename", vehicleNames=[v[0] for v in VEHICLES], busSpacing=BUS_SPACING,
           states=["state%d" % (i + 1) for i in range(len(VEHICLES))], Acceleration="statacc", Speed="statspeed",
           Strength="statstrength", Handling="stathandling", notEnoughDialogue="notenough",
           recomendedText="recommended", scrollSound="scroll",
           remainingTimeText=["timer%d" % i for i in range(1, len(BONUSES))])
    # The stars are drawn at the first frame, while the level panel is still hidden.
    m.add(Obj("LevelStars").comp("LevelSelectionStarScript", Stars=["stars%d" % n for n in range(1, LEVELS + 1)]))
    m.add(best_times())
    m.add(Obj("Links", id="links").comp("SceneLink", scene="LevelSelection"))
    m.add(Obj("About", id="about").comp("aboutUsScript", aboutUsDialogue="aboutdialog"))
    # The briefing: the officers' fly-over, through the loading screen.
    m.add(Obj("Intro", id="intro").comp("LoadingLink", scene="Intro"))
    return m


def world(fly=True):
    """The camp around the menu; with fly, the menu camera flies through it behind the menu."""
    out = [Obj("Lighting").comp("RenderSettings", skybox="DaySky", fog=False)]
    out.append(Obj("Sun", rot=(40, -30, 0)).comp("Light", color=[1, 0.96, 0.9, 1], intensity=1.15, shadows=True))
    cam = Obj("MenuCamera", id="menucamera", tag="MainCamera", pos=(0, 6, 69), rot=(11, 0, 0))
    cam.comp("Camera", fieldOfView=45, nearClipPlane=0.3, farClipPlane=600)
    cam.comp("AudioListener")
    out.append(cam)
    if fly:
        out.append(uianim.fly_through("menucamera"))
    out.append(camp_backdrop())
    return out


def camp_backdrop():
    """A place behind the menu and the garage: an army camp in a green valley, its road in from
    the hills past the gate, barracks and tents in rows, trucks parked, trees and hills round it.
    The showroom's floor stands on its square (0, 90), clear of everything."""
    import random
    import world
    rng = random.Random(26)
    camp = Obj("Camp")
    camp.add(mesh("Ground", "Plane", (900, 1, 900), ["Grass"], pos=(0, -0.2, 160), shadows=False))
    camp.add(mesh("Square", "Box", (44, 0.04, 40), ["Concrete"], pos=(0, 0.02, 100), shadows=False))
    road = [(-30.0, -40.0), (-30.0, 120.0), (-30.0, 200.0)] + world.polyline_arc(10.0, 200.0, 40.0, 180.0, 90.0, 6)[1:]
    road += [(60.0, 240.0), (260.0, 240.0)]
    camp.add(world.road("CampRoad", road))
    camp.add(world.road("SquareRoad", [(-25.5, 100.0), (-22.0, 100.0)], width=7.0))
    camp.add(world.barrier_gate("Gate", -30, 60, 0), world.fence("FenceW", [(-36, 60), (-110, 60), (-110, 215)]),
             world.fence("FenceE", [(-24, 60), (90, 60), (90, 215)]))
    for i in range(3):
        camp.add(world.barracks("Barracks%d" % i, 45, 120 + 26 * i, -90, roof="RoofRed" if i % 2 else "RoofGrey"))
        camp.add(world.tent("TentW%d" % i, -60, 110 + 20 * i, 90), world.tent("TentE%d" % i, -80, 110 + 20 * i, 90))
    for i, (x, z, yaw) in enumerate(((-8, 150, 180), (2, 150, 180), (12, 150, 180))):
        camp.add(instance("ArmyTruckModel", name="Parked%d" % i, pos=(x, 0, z), rot=(0, yaw, 0)))
    for i, (x, z, w, d, h) in enumerate(((-180, 360, 260, 140, 46), (150, 390, 240, 150, 58),
                                         (300, 200, 140, 230, 40), (-290, 170, 150, 240, 36))):
        camp.add(world.hill("Hill%d" % i, x, z, w, d, h, yaw=rng.uniform(-12, 12)))
    trees = Obj("Trees")
    world.trees_along(trees, road, 9, 14, rng, skip=[(-30, 60, 10), (0, 100, 30)])
    world.trees_along(trees, [(-140, 30), (-140, 260)], 4, 12, rng)
    world.trees_along(trees, [(120, 30), (120, 210)], 4, 12, rng)
    camp.add(trees)
    import terrain
    terrain.build(camp, "Terrain")
    return camp


def write(out_dir):
    prefabs = os.path.join(out_dir, "prefabs")
    write_prefab(os.path.join(prefabs, "CityBus.json"), vehicles.city_bus(),
                 "The city bus, shared by every scene that shows it.")
    write_prefab(os.path.join(prefabs, "Jeep.json"), vehicles.jeep(), "The jeep, shared by every scene that shows it.")
    # The bonus clock is a root object: it outlives the scene.
    objects = world() + [showroom(), states(), sounds(), canvas(), controller(), daily_bonus(),
                         Obj("BonusClock").comp("TimeManagement"), save_notice()]
    write_scene(os.path.join(out_dir, "scenes", "MainMenu.json"), objects,
                "The main menu: main screen, level selection, garage and showroom, settings, rate, exit, about.")
    menuicons.write(os.path.join(out_dir, "textures"))
    animicons.write(os.path.join(out_dir, "textures"))
    write_loading(out_dir)
    import levelselection  # it builds on this module's pieces
    levelselection.write(out_dir)


def write_loading(out_dir):
    """Build index 1: the splash leads here; it loads "NextScene", or the main menu."""
    c = Obj("LoadingCanvas").comp("Canvas", matchWidthOrHeight=0.5)
    c.add(stretch("Backdrop", color=[0.05, 0.07, 0.06, 1]))
    c.add(text("Title", "SUPPLY RUN", font=76, color=GOLD, pos=(0, 90), size=(800, 100)))
    # Above the bar LoadingScript draws at y 540 of 640 (it is laid out by the screen, not the canvas).
    c.add(text("Label", "LOADING...", font=24, color=DIM, pos=(0, -120), size=(400, 40)))
    loader = Obj("Loader").comp("LoadingScript", emptyProgressBar=menuicons.BAR_EMPTY,
                                fullProgressBar=menuicons.BAR_FULL, x=480, y=540, width=480, height=30)
    cam = Obj("Camera", tag="MainCamera").comp("Camera")
    write_scene(os.path.join(out_dir, "scenes", "MenuLoading.json"), [cam, c, loader],
                "The loading screen of build index 1: loads the stored next scene, or the main menu.")
