"""Build index 0: the splash scene. The brand video plays full-screen, then the consent object,
whose first child is the consent dialog, asks once per installation and starts the adverts."""
import os

from scene import Obj, write_scene
from ui import GREEN, GREY, RED, WHITE, button, call, dialog, stretch, text

# Build settings of the consent step.
PRIVACY = "https://supplyrun.example.com/privacy"
TERMS = "https://supplyrun.example.com/terms"
SIGNATURE = "supplyrun-local"
DIM = [0.78, 0.8, 0.84, 1]


def consent():
    c = Obj("Consent", id="consent", active=False)
    c.comp("Canvas", matchWidthOrHeight=0.5, sortingOrder=100)
    c.comp("ConsentScript", devMode=False, userSignature=SIGNATURE, PrivacyPolicyLink=PRIVACY,
           TermConditionsLink=TERMS, EnableRewarded=True)
    d, box = dialog("ConsentDialog", "consentdialog", "YOUR PRIVACY", width=640, height=400)
    box.add(text("Message", "We and our advertising partners use data from this device to show rewarded "
                            "videos and to learn how the game is played. Do you agree?",
                 font=22, color=DIM, pos=(0, 50), size=(580, 130)))

    def ops(op):
        return [call("consent", op, "ConsentScript")]
    box.add(button("Privacy", "PRIVACY POLICY", ops("openPrivacyPolicy"), color=GREY, label_size=18,
                   pos=(-140, -50), size=(250, 44)))
    box.add(button("Terms", "TERMS & CONDITIONS", ops("openTermPolicy"), color=GREY, label_size=18,
                   pos=(140, -50), size=(250, 44)))
    box.add(button("No", "NO", ops("No"), color=RED, label_size=28, pos=(-140, -140), size=(220, 64)))
    box.add(button("Yes", "YES", ops("Yes"), color=GREEN, label_size=28, pos=(140, -140), size=(220, 64)))
    c.add(d)  # the dialog must stay the first child
    return c


def write(out_dir):
    cam = Obj("Camera", tag="MainCamera").comp("Camera")
    backdrop = Obj("SplashCanvas").comp("Canvas", matchWidthOrHeight=0.5)
    backdrop.add(stretch("Black", color=[0, 0, 0, 1]))
    backdrop.add(text("Title", "SUPPLY RUN", font=64, color=WHITE, size=(800, 100)))
    splash = Obj("Splash", id="splash")
    splash.comp("VideoPlayer", cancelOnInput=True)
    splash.comp("SplashVideo", ardentSplash=True, consent="consent")
    write_scene(os.path.join(out_dir, "scenes", "Splash.json"), [cam, backdrop, splash, consent()],
                "Build index 0: the brand video, then the consent dialog on the first start; then build index 1.")
