"""The level interface's dialogs and the timed offer, as prefabs. Their buttons carry no
bindings: the scene that instances a dialog wires each button to its own level controller."""
from scene import Obj
import ui
from ui import AMBER, BLUE, GREEN, GREY, RED, WHITE, button, dialog, panel, rect, text

DONE = [0.16, 0.5, 0.26, 1]     # the header of a good outcome
FAILED = [0.62, 0.16, 0.13, 1]  # of a bad one
OFFER = [0.5, 0.26, 0.68, 1]    # of a rewarded-video offer
WELL = [0.04, 0.05, 0.07, 0.55]  # a sunken strip inside a box
GOLD = [1, 0.82, 0.28, 1]


def objective_dialog():
    d, b = dialog("ObjectiveDialog", None, "MISSION")
    # The level's objective, and a second line that missions fill in when the plan changes.
    b.add(panel("Well", color=WELL, raycast=False, pos=(0, 22), size=(520, 150), radius=14))
    b.add(text("Objective", "", id="text", font=22, pos=(0, 35), size=(500, 110)))
    b.add(text("Note", "", id="note", font=18, color=AMBER, pos=(0, -28), size=(500, 40)))
    b.add(button("Ok", "OK", color=GREEN, icon=ui.ICON_CHECK, label_size=24, anchor=(0.5, 0), pivot=(0.5, 0),
                 pos=(0, 20), size=(200, 60)))
    return d


def replay_line(b, y):
    """SAVE REPLAY and the line under it that says where the run went (RunReport)."""
    b.add(button("SaveReplay", "SAVE REPLAY", color=GREY, icon=ui.ICON_VIDEO, label_size=18, pos=(0, y),
                 size=(280, 50)))
    b.add(text("ReplayNote", "", id="replaynote", font=16, color=[0.8, 0.84, 0.88, 1], pos=(0, y - 42), size=(500, 28)))


def pause_dialog():
    d, b = dialog("PauseDialog", None, "PAUSED", width=420, height=420)
    b.add(button("Resume", "RESUME", color=GREEN, icon=ui.ICON_PLAY, pos=(0, 80), size=(280, 60)))
    b.add(button("Restart", "RESTART", color=BLUE, icon=ui.ICON_RESTART, pos=(0, 5), size=(280, 60)))
    b.add(button("Home", "HOME", color=GREY, icon=ui.ICON_HOME, pos=(0, -70), size=(280, 60)))
    replay_line(b, -135)
    return d


def star_row(n=3, y=88, size=54, gap=64):
    """Dim stars with their lit copies over them (CompletionStars lights those earned)."""
    row = rect(Obj("Stars"), pos=(0, y), size=(gap * n, size))
    lit = []
    for k in range(n):
        x = (k - (n - 1) / 2) * gap
        big = size + (10 if k == 1 else 0)  # the middle star stands out
        row.add(panel("Off%d" % (k + 1), color=WHITE, raycast=False, sprite="menu_star_off", radius=0,
                      pos=(x, 6 if k == 1 else 0), size=(big, big)))
        # Each lit star pops in after the one before; its animation event counts it (playStarAudio).
        row.add(panel("Star%d" % (k + 1), id="star%d" % (k + 1), color=GOLD, raycast=False, sprite="menu_star",
                      radius=0, active=False, pos=(x, 6 if k == 1 else 0), size=(big, big))
                .comp("Animator", controller="StarPop%d" % (k + 1), updateMode="UnscaledTime")
                .comp("playStarAudio"))
        lit.append("star%d" % (k + 1))
    return row, lit


def cash_line(name, label, y):
    """A sunken strip: a coin, a label and the figure the count-up runs in."""
    line = panel(name + "Line", color=WELL, raycast=False, pos=(0, y), size=(420, 46), radius=23)
    line.add(panel("Coin", color=WHITE, raycast=False, sprite="menu_coin_gold", radius=0, anchor=(0, 0.5),
                   pivot=(0, 0.5), pos=(8, 0), size=(34, 34)))
    line.add(text(name + "Label", label, font=20, color=[0.8, 0.84, 0.88, 1], align="MiddleLeft", anchor=(0, 0.5),
                  pivot=(0, 0.5), pos=(52, 0), size=(180, 40)))
    return line


def level_complete_dialog():
    d, b = dialog("LevelCompleteDialog", None, "LEVEL COMPLETE", height=400, accent=DONE)
    stars, lit = star_row(y=96)
    b.add(stars)
    d.comp("CompletionStars", stars=lit)
    b.add(cash_line("Reward", "Reward", 30))
    b.add(cash_line("Total", "Cash", -24))
    # The figures over their strips, at the box level where the level controller finds them.
    b.add(text("XpText", "0", id="xptext", font=30, face="Bold", color=AMBER, align="MiddleRight", pos=(90, 30),
               size=(200, 40)))
    b.add(text("TotalXpText", "0", id="totalxptext", font=30, face="Bold", color=AMBER, align="MiddleRight",
               pos=(90, -24), size=(200, 40)))
    # Shown over the strips' coins while the count-up runs.
    b.add(panel("CoinsAnimation", id="animcoins", color=WHITE, raycast=False, active=False, sprite="menu_coin_gold",
                radius=0, pos=(-185, 30), size=(40, 40)))
    b.add(panel("TotalCashAnimation", id="animtotalcash", color=WHITE, raycast=False, active=False,
                sprite="menu_coin_gold", radius=0, pos=(-185, -24), size=(40, 40)))
    # HOME too: the back key leaves a finished level for the menu, as it leaves a failed one.
    b.add(button("Home", None, color=GREY, icon=ui.ICON_HOME, label_size=26, pos=(-210, -120), size=(72, 60)))
    b.add(button("DoubleCash", "x2 CASH", id="doublecash", color=[0.58, 0.3, 0.78, 1], icon=ui.ICON_VIDEO, label_size=20,
                 pos=(-30, -120), size=(220, 60)))
    b.add(button("Next", "NEXT", color=GREEN, icon=ui.ICON_NEXT, pos=(170, -120), size=(170, 60)))
    return d


def level_fail_dialog():
    d, b = dialog("LevelFailDialog", None, "LEVEL FAILED", height=420, accent=FAILED)
    b.add(panel("Well", color=WELL, raycast=False, pos=(0, 70), size=(500, 100), radius=14))
    b.add(text("GameOverText", "Mission failed", id="gameovertext", font=24, color=[1, 0.8, 0.7, 1], pos=(0, 70),
               size=(480, 90)))
    b.add(button("Restart", "RESTART", color=BLUE, icon=ui.ICON_RESTART, pos=(-120, -40), size=(210, 60)))
    b.add(button("Home", "HOME", color=GREY, icon=ui.ICON_HOME, pos=(120, -40), size=(210, 60)))
    replay_line(b, -120)
    return d


def rate_us_dialog():
    d, b = dialog("RateUsDialogue", None, "ENJOYING SUPPLY RUN?", height=300, accent=DONE)
    b.add(text("Ask", "Tell us with a rating in the store.", font=20, pos=(0, 40), size=(500, 60)))
    b.add(button("Rate", "RATE", color=GREEN, icon=ui.ICON_THUMBS_UP, pos=(-170, -70), size=(150, 56)))
    b.add(button("NotNow", "NOT NOW", color=GREY, label_size=18, pos=(0, -70), size=(150, 56)))
    b.add(button("Dislike", "NO", color=RED, icon=ui.ICON_THUMBS_DOWN, pos=(170, -70), size=(150, 56)))
    return d


def fuel_offer_dialog():
    d, b = dialog("NotEnoughCash", None, "LOW ON FUEL?", height=300, accent=OFFER)
    b.add(text("Offer", "Watch a video to fill the tank to 70%.", font=22, pos=(0, 40), size=(500, 50)))
    b.add(button("Watch", "WATCH VIDEO", color=GREEN, icon=ui.ICON_VIDEO, label_size=20, pos=(0, -70),
                 size=(280, 60)))
    b.add(close_button())
    return d


def close_button():
    return button("Close", None, color=RED, icon=ui.ICON_CLOSE, label_size=24, radius=24, anchor=(1, 1),
                  pivot=(0.5, 0.5), pos=(-8, -8), size=(48, 48))


def timed_offer():
    """A rewarded-video offer with its ten-second count-down. Instances change the title and
    the offer text and bind the close button."""
    d, b = dialog("TimedOffer", None, "TIME IS UP", height=340, accent=OFFER)
    d.comp("RewardTimer", TimerText="timer", TimerVal=10, mm_ss=False)
    b.add(text("Offer", "Watch a video for more time.", font=22, pos=(0, 60), size=(500, 50)))
    count = panel("CountDown", color=WELL, raycast=False, pos=(0, 0), size=(76, 76), radius=38, outline=4,
                  outline_color=AMBER)
    count.add(text("TimerText", "10", id="timer", font=36, face="Bold", color=AMBER, size=(76, 60)))
    b.add(count)
    b.add(button("Watch", "WATCH VIDEO", color=GREEN, icon=ui.ICON_VIDEO, label_size=20, pos=(0, -90),
                 size=(280, 60)))
    b.add(close_button())
    return d


def prefabs():
    return {"ObjectiveDialog": objective_dialog(), "PauseDialog": pause_dialog(),
            "LevelCompleteDialog": level_complete_dialog(), "LevelFailDialog": level_fail_dialog(),
            "RateUsDialogue": rate_us_dialog(), "NotEnoughCash": fuel_offer_dialog(), "TimedOffer": timed_offer()}
