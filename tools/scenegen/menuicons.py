"""The menu pictures (assets/textures/menu_*.png): lock, star, coin, the loading bar, without a
tile behind them, so an Image's colour tints the symbol itself."""
import math
import os

from icons import circle, cut, png, polygon, rbox, ring, segment, union

LOCK = "menu_lock"
STAR = "menu_star"
STAR_OFF = "menu_star_off"
COIN = "menu_coin"
BAR_EMPTY = "menu_bar_empty"
BAR_FULL = "menu_bar_full"
CARD = "menu_card"
COIN_GOLD = "menu_coin_gold"

WHITE = (1, 1, 1, 1)

# The three promoted games' pictures; the name after the last '_' names the game.
PROMO = ["promo_1", "promo_2", "promo_3"]
PROMO_LOOK = [((0.85, 0.35, 0.15), "mountain"), ((0.2, 0.5, 0.85), "wave"), ((0.35, 0.7, 0.3), "leaf")]
# The studio's other games in the about dialog: name, one line about it, its icon's colour and symbol.
OTHER_GAMES = [("OFFROAD CONVOY", "Mud, hills and a full load", (0.85, 0.35, 0.15), "mountain"),
               ("CARGO HARBOUR", "Load the ships before the tide", (0.2, 0.5, 0.85), "wave"),
               ("CITY BUS DAYS", "Every stop, right on time", (0.9, 0.62, 0.12), "road"),
               ("PARK IT RIGHT", "Tight spots, clean lines", (0.35, 0.7, 0.3), "leaf")]
OTHER_GAME_ICONS = ["game_%d" % (i + 1) for i in range(len(OTHER_GAMES))]


def star_shape():
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        r = 0.46 if k % 2 == 0 else 0.19
        pts.append((0.5 + r * math.cos(a), 0.54 + r * math.sin(a)))
    return polygon(pts)


def symbols():
    shackle = cut(ring(rbox(0.5, 0.36, 0.17, 0.2, 0.17), 0.05), rbox(0.5, 0.62, 0.3, 0.1))
    body = cut(rbox(0.5, 0.64, 0.28, 0.22, 0.05), union(circle(0.5, 0.6, 0.06), segment(0.5, 0.6, 0.5, 0.74, 0.03)))
    coin = union(ring(circle(0.5, 0.5, 0.4), 0.05), cut(circle(0.5, 0.5, 0.3), rbox(0.5, 0.5, 0.05, 0.18)))
    return {
        LOCK: (96, 96, [(union(shackle, body), WHITE)]),
        STAR: (96, 96, [(star_shape(), WHITE)]),
        STAR_OFF: (96, 96, [(ring(star_shape(), 0.03), WHITE)]),
        COIN: (96, 96, [(coin, WHITE)]),
    }


def render(size_x, size_y, layers):
    rows = []
    px = 1.0 / size_x
    for j in range(size_y):
        row = bytearray([0])
        y = (j + 0.5) / size_y
        for i in range(size_x):
            x = (i + 0.5) / size_x
            a = 0.0
            for f, c in layers:
                cov = min(1.0, max(0.0, 0.5 - f(x, y) / px)) * c[3]
                a = cov + a * (1 - cov)
            row += bytes([255, 255, 255, round(a * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def bar(size_x, size_y, top, bottom, edge, radius=None):
    """A rounded bar with a vertical gradient and a light rim."""
    rows = []
    for j in range(size_y):
        row = bytearray([0])
        t = (j + 0.5) / size_y
        col = [top[k] * (1 - t) + bottom[k] * t for k in range(3)]
        for i in range(size_x):
            # Work in pixels so the corners stay round on a long bar.
            x, y = (i + 0.5), (j + 0.5)
            r = radius if radius is not None else size_y / 2 - 1
            d = rbox(size_x / 2, size_y / 2, size_x / 2 - 1, size_y / 2 - 1, r)(x, y)
            cov = min(1.0, max(0.0, 0.5 - d))
            rim = min(1.0, max(0.0, 1.5 - abs(d + 1.5)))
            c = [col[k] * (1 - rim) + edge[k] * rim for k in range(3)]
            row += bytes([round(c[0] * 255), round(c[1] * 255), round(c[2] * 255), round(cov * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def promo(color, kind, size=128):
    tile = rbox(0.5, 0.5, 0.46, 0.46, 0.12)
    if kind == "mountain":
        sym = polygon([(0.15, 0.78), (0.42, 0.3), (0.58, 0.55), (0.68, 0.42), (0.86, 0.78)])
    elif kind == "road":  # a road running away to the horizon
        sym = polygon([(0.2, 0.82), (0.44, 0.3), (0.56, 0.3), (0.8, 0.82)])
    elif kind == "wave":
        sym = union(*[circle(0.2 + 0.2 * k, 0.62 - 0.08 * (k % 2), 0.13) for k in range(4)])
    else:
        sym = union(circle(0.42, 0.48, 0.2), circle(0.58, 0.52, 0.2), segment(0.3, 0.8, 0.5, 0.5, 0.035))
    rows = []
    px = 1.0 / size
    for j in range(size):
        row = bytearray([0])
        y = (j + 0.5) * px
        for i in range(size):
            x = (i + 0.5) * px
            a = min(1.0, max(0.0, 0.5 - tile(x, y) / px))
            w = min(1.0, max(0.0, 0.5 - sym(x, y) / px))
            shade = 1.0 - 0.35 * y
            c = [(color[k] * shade) * (1 - w) + 1.0 * w for k in range(3)]
            row += bytes([round(c[0] * 255), round(c[1] * 255), round(c[2] * 255), round(a * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, (w, h, layers) in symbols().items():
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png(w, h, render(w, h, layers)))
    # The daily cards are tinted white or dimmed as a whole, so their colours are baked in.
    with open(os.path.join(out_dir, CARD + ".png"), "wb") as f:
        f.write(png(96, 160, bar(96, 160, (0.24, 0.3, 0.2), (0.12, 0.15, 0.1), (0.95, 0.78, 0.3), radius=14)))
    coin = symbols()[COIN][2]
    gold = render(96, 96, coin)
    rows = []
    stride = 96 * 4 + 1
    for j in range(96):
        row = bytearray(gold[j * stride:(j + 1) * stride])
        for i in range(96):
            o = 1 + i * 4
            row[o:o + 3] = bytes([250, 204, 64])
        rows.append(bytes(row))
    with open(os.path.join(out_dir, COIN_GOLD + ".png"), "wb") as f:
        f.write(png(96, 96, b"".join(rows)))
    for name, (color, kind) in zip(PROMO, PROMO_LOOK):
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png(128, 128, promo(color, kind)))
    for name, (_, _, color, kind) in zip(OTHER_GAME_ICONS, OTHER_GAMES):
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png(96, 96, promo(color, kind, size=96)))
    for name, top, bottom in ((BAR_EMPTY, (0.16, 0.18, 0.2), (0.08, 0.09, 0.1)),
                              (BAR_FULL, (0.98, 0.78, 0.25), (0.85, 0.5, 0.08))):
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png(256, 24, bar(256, 24, top, bottom, (0.9, 0.9, 0.9))))
