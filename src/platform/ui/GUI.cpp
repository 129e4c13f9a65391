/*
 * Records draw calls as a list of commands instead of drawing them. Each command carries its
 * absolute rectangle, clip and colour, so it can be read later without the group stack or the
 * current colour.
 */
#include "platform/ui/GUI.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace eng {

namespace {
GuiService& State() {
    return Engine::Current().Get<GuiService>();
}
}  // namespace

void GuiService::Reset() {
    // Open groups and the colour go along with the commands, so a group left unclosed cannot shift
    // what is recorded next.
    commands_.clear();
    groups_.clear();
    color_ = Color::White();
}

void GUI::DrawTexture(const Rect& r, const std::string& texture) {
    GuiService& s = State();
    Vector2 origin{0};
    Rect clip{0, 0, float(Device::ScreenWidth()), float(Device::ScreenHeight())};
    if (!s.groups_.empty()) {
        origin = s.groups_.back().origin;
        clip = s.groups_.back().clip;
    }
    s.commands_.push_back({texture, {origin.x + r.x, origin.y + r.y, r.width, r.height}, clip, s.color_});
}

void GUI::BeginGroup(const Rect& r) {
    GuiService& s = State();
    Vector2 origin{0};
    Rect clip{0, 0, float(Device::ScreenWidth()), float(Device::ScreenHeight())};
    if (!s.groups_.empty()) {
        origin = s.groups_.back().origin;
        clip = s.groups_.back().clip;
    }
    Rect absolute{origin.x + r.x, origin.y + r.y, r.width, r.height};
    // The origin comes from the unclipped rectangle: a group at (10, 10) inside one at (100, 50)
    // starts at (110, 60), even where the outer clip hides that corner.
    s.groups_.push_back({absolute.Min(), Rect::Intersect(clip, absolute)});
}

void GUI::EndGroup() {
    GuiService& s = State();
    if (s.groups_.empty()) {
        Log::Warning("GUI.EndGroup without a BeginGroup");
        return;
    }
    s.groups_.pop_back();
}

void GUI::SetColor(const Color& c) {
    State().color_ = c;
}
Color GUI::GetColor() {
    return State().color_;
}
const std::vector<GuiCommand>& GUI::Commands() {
    return State().commands_;
}
void GUI::Clear() {
    State().Reset();
}

}  // namespace eng
