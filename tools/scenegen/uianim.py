"""The menus' animation presets: entry slides, scales and fades (TweenManager), the chained
button entries (an Animator on "EntryWait" or "EntryPop" whose "start" a NextAnim operation sets),
the typewriter, the flip-book, the tips carousel and the camera fly-through behind the menu."""
import math

import animicons
from scene import Obj, heading
from ui import rect, text

DIM = [0.62, 0.66, 0.7, 1]


def slide(o, x=None, y=None, duration=0.5, delay=0.0, ease="OutCubic", loop=False):
    """Slides the element's anchored position in (x and y are (start, end) pairs), in real time."""
    fields = dict(isPosition=True, isLoopable=loop, positionDelay=delay, duration=duration, ease=ease,
                  isX=x is not None, isY=y is not None)
    if x is not None:
        fields.update(startX=x[0], endX=x[1])
    if y is not None:
        fields.update(startY=y[0], endY=y[1])
    return o.comp("TweenManager", **fields)


def pop(o, start=0.6, end=1.0, duration=0.3, delay=0.0, shake=0.0):
    """Scales the element up from start to end, then shakes it a little when shake > 0."""
    fields = dict(isPosition=False, isScale=True, startScale=start, endScale=end, duration=duration,
                  delayDuration=delay)
    if shake:
        fields.update(isShake=True, strength=shake, shakeDuration=0.4)
    return o.comp("TweenManager", **fields)


def fade(o, start=0.0, end=1.0, duration=0.6, children=False):
    return o.comp("TweenManager", isPosition=False, isFade=True, isChild=children, startFadeVal=start,
                  endFadeVal=end, duration=duration)


def waits(o, keep=False):
    """Hidden until a NextAnim operation names it, then pops in. keep: an element the menu hides
    and shows on its own keeps its entry once played."""
    o.comp("Animator", controller="EntryWait", updateMode="UnscaledTime", keepStateOnDisable=keep)
    return o


def pops(o):
    """Pops in each time it is shown (also answers a NextAnim call)."""
    return o.comp("Animator", controller="EntryPop", updateMode="UnscaledTime")


def chain_head(o, controller):
    """Its own animation's events call the NextAnim operations that bring the others in."""
    o.comp("Animator", controller=controller, updateMode="UnscaledTime")
    return o.comp("NextAnim")


def typewriter(o, string, sound="click"):
    """Types string into the element's text (which starts empty) with a click per character."""
    if o.id is None:
        o.id = "typed_" + o.name.lower()
    o.comp("TextAnimation", arr=string, MyText=o.id)
    o.comp("AudioSource", clip=sound, volume=0.6)
    return o


def flipbook(name, frames, **r):
    o = rect(Obj(name), **r)
    o.comp("Image", sprite=frames[0], raycastTarget=False, preserveAspect=True)
    o.comp("SpriteAnimationManager", sprites=list(frames))
    return o


TIPS = ["TIP: BRAKE BEFORE THE CHECKPOINT GATES", "TIP: A FULL TANK AT THE PUMP FINISHES THE LEVEL",
        "TIP: PARK INSIDE THE MARKED ZONE AND STOP", "TIP: THE GARAGE SELLS TOUGHER VEHICLES"]


def tips_carousel(id_prefix="tip"):
    """A strip above the bottom row; one tip at a time slides in from the left every 2 seconds."""
    strip = rect(Obj("Tips"), anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 82), size=(520, 32))
    strip.comp("Image", color=[0.04, 0.05, 0.06, 0.55], raycastTarget=False)
    strip.comp("Mask")  # the tips slide in and out behind the strip's edges
    stations = []
    for name, x in (("Left", -300), ("Middle", 0), ("Right", 300)):
        sid = "%s_%s" % (id_prefix, name.lower())
        strip.add(rect(Obj("Station" + name, id=sid), pos=(x, 0), size=(10, 10)))
        stations.append(sid)
    items = []
    for i, tip in enumerate(TIPS):
        iid = "%s%d" % (id_prefix, i)
        strip.add(text("Tip%d" % (i + 1), tip, id=iid, font=16, color=DIM, active=False, pos=(-300, 0),
                       size=(500, 32)))
        items.append(iid)
    strip.comp("CarouselTweener", carouselObjects=items, leftMostTransform=stations[0],
               middleTransform=stations[1], rightMostTransform=stations[2])
    return strip


def radar(**r):
    return flipbook("Radar", animicons.RADAR, **r)


def _look(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(heading(dx, dz), 2), 0)


# The fly-through over the camp behind the main menu: (start, end, look-at of each, seconds).
SHOTS = [
    ((-70, 9, 55), (20, 12, 62), (0, 2, 150), 7.0),
    ((95, 16, 95), (70, 10, 185), (10, 2, 150), 7.0),
    ((-110, 22, 200), (-25, 8, 85), (20, 2, 140), 7.0),
]


def fly_through(camera_id, id_prefix="shot"):
    """Marker objects for each shot's start and end, and the CutsceneTweener that flies
    camera_id through them (the first shot starts where the camera stands)."""
    root = Obj("FlyThrough")
    shots = []
    for i, (a, b, at, seconds) in enumerate(SHOTS):
        sa, sb = "%s%da" % (id_prefix, i + 1), "%s%db" % (id_prefix, i + 1)
        root.add(Obj("Shot%dStart" % (i + 1), id=sa, pos=a, rot=_look(a, at)))
        root.add(Obj("Shot%dEnd" % (i + 1), id=sb, pos=b, rot=_look(b, at)))
        shots.append({"startingTransform": sa, "endingTransform": sb, "tweenDuration": seconds})
    root.comp("CutsceneTweener", cameraObject=camera_id, CameraTransform=shots)
    return root
