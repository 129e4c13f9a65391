#pragma once
// The main menu's swoosh, played by the entry animations while the main menu controller is
// live. It ignores the sound settings on purpose: it is part of the menu's motion.
void PlaySwoosh();
