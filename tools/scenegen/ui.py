"""Interface elements on the 960 x 640 reference canvas."""
from scene import Obj

WHITE = [1, 1, 1, 1]
DARK = [0.06, 0.08, 0.10, 0.78]
PANEL = [0.10, 0.13, 0.16, 0.92]
GREEN = [0.22, 0.62, 0.30, 1]
RED = [0.80, 0.22, 0.18, 1]
AMBER = [0.95, 0.66, 0.12, 1]
BLUE = [0.20, 0.45, 0.80, 1]
GREY = [0.35, 0.38, 0.42, 0.9]


def rect(o, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    o.comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
           pivot=list(pivot if pivot is not None else anchor), anchoredPosition=list(pos), sizeDelta=list(size))
    return o


def panel(name, id=None, color=PANEL, active=True, raycast=True, sprite=None, **r):
    o = rect(Obj(name, id=id, active=active), **r)
    fields = {"color": color}
    if not raycast:
        fields["raycastTarget"] = False
    if sprite:
        fields["sprite"] = sprite
    o.comp("Image", **fields)
    return o


def stretch(name, id=None, color=DARK, active=True):
    """A panel over the whole canvas (a dialog's dimmed backdrop)."""
    o = Obj(name, id=id, active=active)
    o.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
           sizeDelta=[0, 0])
    o.comp("Image", color=color)
    return o


def text(name, string, id=None, font=22, color=WHITE, align="MiddleCenter", active=True, **r):
    o = rect(Obj(name, id=id, active=active), **r)
    o.comp("Text", text=string, fontSize=font, color=color, alignment=align,
           raycastTarget=False)
    return o


def call(target, operation, component=None, argument=None):
    b = {"target": target, "operation": operation}
    if component:
        b["component"] = component
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, label, on_click=None, id=None, color=BLUE, label_size=22, on_down=None, on_up=None,
           active=True, **r):
    o = rect(Obj(name, id=id, active=active), **r)
    o.comp("Image", color=color)
    fields = {}
    if on_click:
        fields["onClick"] = on_click
    if on_down:
        fields["onPointerDown"] = on_down
    if on_up:
        fields["onPointerUp"] = on_up
    o.comp("Button", **fields)
    if label:
        o.add(_label(label, label_size))
    return o


def _label(label, size):
    o = Obj("Label")
    o.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
           sizeDelta=[0, 0])
    o.comp("Text", text=label, fontSize=size, color=WHITE, alignment="MiddleCenter", raycastTarget=False)
    return o


def dialog(name, id, title, width=560, height=320, active=False, color=PANEL):
    """A dimmed backdrop with a centred box and its title; content goes into the box."""
    d = stretch(name, id=id, active=active)
    box = panel("Box", color=color, anchor=(0.5, 0.5), size=(width, height))
    box.add(text("Title", title, font=30, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(width - 40, 44)))
    d.add(box)
    return d, box


def save_notice():
    """Its own canvas over every other: a banner that tells the player once that progress
    cannot be saved (SaveNoticeBanner shows it when the store reports a problem)."""
    c = Obj("SaveNotice", id="savenotice").comp("Canvas", matchWidthOrHeight=0.5, sortingOrder=100)
    bar = panel("Banner", id="savenotice_banner", color=[0.55, 0.12, 0.10, 0.95], active=False, anchor=(0.5, 1),
                pivot=(0.5, 1), pos=(0, -74), size=(720, 64))
    bar.add(text("Message", "", id="savenotice_text", font=20, anchor=(0, 0.5), pivot=(0, 0.5), pos=(16, 0),
                 size=(620, 56)))
    bar.add(button("Close", "OK", [call("savenotice", "Dismiss", "SaveNoticeBanner")], color=[0.25, 0.25, 0.27, 1],
                   label_size=18, anchor=(1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(64, 44)))
    c.add(bar)
    c.comp("SaveNoticeBanner", banner="savenotice_banner", message="savenotice_text", seconds=8)
    return c
