"""The level interface's dialogs and the timed offer, as prefabs. Their buttons carry no
bindings: the scene that instances a dialog wires each button to its own level controller."""
from scene import Obj
from ui import AMBER, BLUE, GREEN, GREY, RED, button, dialog, panel, text


def objective_dialog():
    d, b = dialog("ObjectiveDialog", None, "MISSION")
    # The level's objective, and a second line that missions fill in when the plan changes.
    b.add(text("Objective", "", id="text", font=22, pos=(0, 35), size=(500, 110)))
    b.add(text("Note", "", id="note", font=18, color=AMBER, pos=(0, -48), size=(500, 40)))
    b.add(button("Ok", "OK", color=GREEN, anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(180, 60)))
    return d


def pause_dialog():
    d, b = dialog("PauseDialog", None, "PAUSED", height=340)
    b.add(button("Resume", "RESUME", color=GREEN, pos=(0, 40), size=(260, 60)))
    b.add(button("Restart", "RESTART", color=BLUE, pos=(0, -35), size=(260, 60)))
    b.add(button("Home", "HOME", color=GREY, pos=(0, -110), size=(260, 60)))
    return d


def level_complete_dialog():
    d, b = dialog("LevelCompleteDialog", None, "LEVEL COMPLETE", height=380)
    b.add(text("RewardLabel", "Reward", font=22, pos=(-110, 80), size=(200, 40)))
    b.add(text("XpText", "0", id="xptext", font=30, color=AMBER, pos=(90, 80), size=(200, 40)))
    b.add(text("TotalLabel", "Cash", font=22, pos=(-110, 30), size=(200, 40)))
    b.add(text("TotalXpText", "0", id="totalxptext", font=30, color=AMBER, pos=(90, 30), size=(200, 40)))
    b.add(panel("CoinsAnimation", id="animcoins", color=AMBER, raycast=False, active=False, pos=(-200, 80),
                size=(30, 30)))
    b.add(panel("TotalCashAnimation", id="animtotalcash", color=AMBER, raycast=False, active=False, pos=(-200, 30),
                size=(30, 30)))
    b.add(button("DoubleCash", "x2 CASH (VIDEO)", color=AMBER, label_size=18, pos=(-120, -70), size=(220, 60)))
    b.add(button("Next", "NEXT", color=GREEN, pos=(120, -70), size=(200, 60)))
    return d


def level_fail_dialog():
    d, b = dialog("LevelFailDialog", None, "LEVEL FAILED", height=340)
    b.add(text("GameOverText", "Mission failed", id="gameovertext", font=24, color=[1, 0.8, 0.7, 1], pos=(0, 50),
               size=(520, 80)))
    b.add(button("Restart", "RESTART", color=BLUE, pos=(-120, -70), size=(200, 60)))
    b.add(button("Home", "HOME", color=GREY, pos=(120, -70), size=(200, 60)))
    return d


def rate_us_dialog():
    d, b = dialog("RateUsDialogue", None, "ENJOYING SUPPLY RUN?", height=300)
    b.add(text("Ask", "Tell us with a rating in the store.", font=20, pos=(0, 40), size=(500, 60)))
    b.add(button("Rate", "RATE", color=GREEN, pos=(-170, -70), size=(150, 56)))
    b.add(button("NotNow", "NOT NOW", color=GREY, label_size=18, pos=(0, -70), size=(150, 56)))
    b.add(button("Dislike", "NO", color=RED, pos=(170, -70), size=(150, 56)))
    return d


def fuel_offer_dialog():
    d, b = dialog("NotEnoughCash", None, "LOW ON FUEL?", height=300)
    b.add(text("Offer", "Watch a video to fill the tank to 70%.", font=22, pos=(0, 40), size=(500, 50)))
    b.add(button("Watch", "WATCH VIDEO", color=GREEN, label_size=20, pos=(0, -70), size=(260, 60)))
    b.add(close_button())
    return d


def close_button():
    return button("Close", "X", color=RED, anchor=(1, 1), pivot=(0.5, 0.5), pos=(-8, -8), size=(48, 48))


def timed_offer():
    """A rewarded-video offer with its ten-second count-down. Instances change the title and
    the offer text, and hide the close button when the offer cannot be turned down."""
    d, b = dialog("TimedOffer", None, "TIME IS UP", height=340)
    d.comp("RewardTimer", TimerText="timer", TimerVal=10, mm_ss=False)
    b.add(text("Offer", "Watch a video for more time.", font=22, pos=(0, 60), size=(500, 50)))
    count = panel("CountDown", color=[0, 0, 0, 0], raycast=False, pos=(0, 0), size=(120, 60))
    count.add(text("TimerText", "10", id="timer", font=40, color=AMBER, size=(120, 60)))
    b.add(count)
    b.add(button("Watch", "WATCH VIDEO", color=GREEN, label_size=20, pos=(0, -90), size=(260, 60)))
    b.add(close_button())
    return d


def prefabs():
    return {"ObjectiveDialog": objective_dialog(), "PauseDialog": pause_dialog(),
            "LevelCompleteDialog": level_complete_dialog(), "LevelFailDialog": level_fail_dialog(),
            "RateUsDialogue": rate_us_dialog(), "NotEnoughCash": fuel_offer_dialog(), "TimedOffer": timed_offer()}
