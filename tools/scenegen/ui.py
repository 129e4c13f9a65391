"""Interface elements on the 960 x 640 reference canvas, in the game's one skin: rounded
panels, raised buttons with a light rim (the renderer sinks them while pressed and greys them
while disabled), Play for text, League Spartan for headings and FontAwesome for icons."""
from scene import Obj

WHITE = [1, 1, 1, 1]
DARK = [0.06, 0.08, 0.10, 0.78]
PANEL = [0.10, 0.13, 0.16, 0.92]
GREEN = [0.22, 0.62, 0.30, 1]
RED = [0.80, 0.22, 0.18, 1]
AMBER = [0.95, 0.66, 0.12, 1]
BLUE = [0.20, 0.45, 0.80, 1]
GREY = [0.35, 0.38, 0.42, 0.9]
SHADOW = [0, 0, 0, 0.45]
RIM = [1, 1, 1, 0.22]
PANEL_RIM = [1, 1, 1, 0.10]
RADIUS = 14

# FontAwesome code points (the "Icons" font)
ICON_PLAY = "\uf04b"
ICON_PAUSE = "\uf04c"
ICON_UP = "\uf102"         # angle-double-up: the throttle
ICON_STOP = "\uf04d"       # the brake
ICON_CAMERA = "\uf03d"     # video camera
ICON_RESET = "\uf01e"      # repeat
ICON_LEFT = "\uf053"       # chevron left
ICON_RIGHT = "\uf054"      # chevron right
ICON_ANGLE_LEFT = "\uf104"
ICON_ANGLE_RIGHT = "\uf105"
ICON_HAND = "\uf256"       # hand-paper-o: the hand brake
ICON_FUEL = "\uf043"       # a drop
ICON_PLUS = "\uf067"
ICON_CLOSE = "\uf00d"
ICON_HOME = "\uf015"
ICON_RESTART = "\uf021"    # refresh
ICON_NEXT = "\uf051"       # step forward
ICON_VIDEO = "\uf008"      # film
ICON_STAR = "\uf005"
ICON_CHECK = "\uf00c"
ICON_CLOCK = "\uf017"
ICON_COG = "\uf013"
ICON_CART = "\uf07a"
ICON_LOCK = "\uf023"
ICON_GIFT = "\uf06b"
ICON_MAP = "\uf279"
ICON_INFO = "\uf05a"
ICON_EXIT = "\uf08b"
ICON_SPEED = "\uf0e4"      # tachometer
ICON_THUMBS_UP = "\uf164"
ICON_THUMBS_DOWN = "\uf165"
ICON_GARAGE = "\uf1b9"     # car


def rect(o, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    o.comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
           pivot=list(pivot if pivot is not None else anchor), anchoredPosition=list(pos), sizeDelta=list(size))
    return o


def skin(radius=RADIUS, outline=0, outline_color=PANEL_RIM, gradient=0):
    """The Image fields that shape an element."""
    fields = {}
    if radius:
        fields["cornerRadius"] = radius
    if outline:
        fields["outlineWidth"] = outline
        fields["outlineColor"] = outline_color
    if gradient:
        fields["gradient"] = gradient
    return fields


def panel(name, id=None, color=PANEL, active=True, raycast=True, sprite=None, radius=RADIUS, outline=0,
          outline_color=PANEL_RIM, gradient=0, **r):
    o = rect(Obj(name, id=id, active=active), **r)
    fields = {"color": color}
    if not raycast:
        fields["raycastTarget"] = False
    if sprite:
        fields["sprite"] = sprite
    fields.update(skin(radius, outline, outline_color, gradient))
    o.comp("Image", **fields)
    return o


def stretch(name, id=None, color=DARK, active=True):
    """A panel over the whole canvas (a dialog's dimmed backdrop)."""
    o = Obj(name, id=id, active=active)
    o.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
           sizeDelta=[0, 0])
    o.comp("Image", color=color)
    return o


def text(name, string, id=None, font=22, color=WHITE, align="MiddleCenter", active=True, face=None,
         shadow=SHADOW, **r):
    """A text; face names a font ("Bold", "Title", "Icons"), shadow its drop shadow (None: none).
    Every text named "Title" is a heading and takes the heading face unless told otherwise."""
    if face is None and name == "Title":
        face = "Title"
    o = rect(Obj(name, id=id, active=active), **r)
    fields = dict(text=string, fontSize=font, color=color, alignment=align, raycastTarget=False)
    if face:
        fields["font"] = face
    if shadow:
        fields["shadowColor"] = shadow
    o.comp("Text", **fields)
    return o


def call(target, operation, component=None, argument=None):
    b = {"target": target, "operation": operation}
    if component:
        b["component"] = component
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, label, on_click=None, id=None, color=BLUE, label_size=22, on_down=None, on_up=None,
           active=True, icon=None, icon_size=None, radius=RADIUS, **r):
    """A raised, rounded button. label: its words (bold); icon: a FontAwesome code point, alone
    (no label) or to the left of the words."""
    o = rect(Obj(name, id=id, active=active), **r)
    o.comp("Image", color=color, **skin(radius, 2, RIM, 0.35))
    fields = {}
    if on_click:
        fields["onClick"] = on_click
    if on_down:
        fields["onPointerDown"] = on_down
    if on_up:
        fields["onPointerUp"] = on_up
    o.comp("Button", **fields)
    if icon and label:
        # The icon in a column at the left edge, the words centred in the rest.
        s = icon_size or label_size
        col = s * 1.3
        o.add(_label(icon, s, "Icon", "Icons", anchor=(0, 0), anchor_max=(0, 1), pos=(14 + col / 2, 0),
                     size=(col, 0)))
        o.add(_label(label, label_size, pos=((14 + col - 10) / 2, 0), size=(-(14 + col + 10), 0)))
    elif icon:
        o.add(_label(icon, icon_size or label_size, "Icon", "Icons"))
    elif label:
        o.add(_label(label, label_size))
    return o


def _label(label, font_size, name="Label", face="Bold", anchor=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0)):
    o = Obj(name)
    o.comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max), pivot=[0.5, 0.5],
           anchoredPosition=list(pos), sizeDelta=list(size))
    o.comp("Text", text=label, fontSize=font_size, font=face, color=WHITE, alignment="MiddleCenter",
           raycastTarget=False, shadowColor=SHADOW)
    return o


HEADER = [0.16, 0.34, 0.58, 1]


def dialog(name, id, title, width=560, height=320, active=False, color=PANEL, accent=HEADER):
    """A dimmed backdrop with a centred, rounded box, its title on a coloured header; content
    goes into the box."""
    d = stretch(name, id=id, active=active)
    # Opaque, so that what lies behind never shows through the text.
    box = panel("Box", color=list(color[:3]) + [1], anchor=(0.5, 0.5), size=(width, height), radius=24, outline=2,
                gradient=0.12)
    box.add(panel("Header", color=accent, raycast=False, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -8),
                  size=(width - 16, 56), radius=18, outline=2, outline_color=RIM, gradient=0.4))
    box.add(text("Title", title, font=30, face="Title", anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -14),
                 size=(width - 40, 44)))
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
