"""The main menu scene: a plain start screen until the real menus are built."""
import os

from scene import Obj, write_scene
from ui import GREEN, button, call, stretch, text


def write(out_dir):
    c = Obj("MenuCanvas").comp("Canvas", matchWidthOrHeight=0.5)
    c.add(stretch("Backdrop", color=[0.16, 0.22, 0.16, 1]))
    c.add(text("Title", "SUPPLY RUN", font=64, color=[0.95, 0.85, 0.45, 1], pos=(0, 150), size=(800, 90)))
    c.add(text("Subtitle", "Army trucks against the clock", font=24, pos=(0, 80), size=(800, 40)))
    c.add(button("Play", "PLAY", [call("menu", "LoadScene", "SceneLink", "GamePlay")], color=GREEN, label_size=34,
                 pos=(0, -40), size=(280, 90)))
    link = Obj("Menu", id="menu").comp("SceneLink", scene="GamePlay")
    write_scene(os.path.join(out_dir, "scenes", "MainMenu.json"), [c, link],
                "A plain start screen: the real main menu replaces it.")
