#pragma once
// Immediate-mode drawing for OnGUI, in screen pixels (origin top left, y down). Each call is
// recorded as a command; the renderer draws the list after Engine::Gui(), and tests read it.
// The list holds one Gui() pass: it is emptied at the end of every frame.
//
//   GUI::DrawTexture({x, y, w, h}, "fullProgressBar");
//   GUI::BeginGroup({x, y, w * progress, h});   // later rectangles are relative to it
//   GUI::DrawTexture({0, 0, w, h}, "full");      // and clipped to it
//   GUI::EndGroup();
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace eng {

struct GuiCommand {
    std::string texture;  // texture name (assets/textures/<name>.png)
    Rect rect;            // where the whole texture goes, absolute pixels
    Rect clip;            // the part of the screen it may cover (the open groups)
    Color color;          // GUI::SetColor at the time of the call
};

class GUI {
  public:
    static void DrawTexture(const Rect& rect, const std::string& texture);
    static void BeginGroup(const Rect& rect);
    static void EndGroup();  // an EndGroup without a BeginGroup logs and is ignored
    static void SetColor(const Color& c);
    static Color GetColor();

    static const std::vector<GuiCommand>& Commands();
    static void Clear();
};

// The per-engine state behind GUI.
class GuiService : public Service {
  public:
    void EndOfFrame() override { Reset(); }
    void SceneUnloaded() override { Reset(); }

  private:
    friend class GUI;
    void Reset();
    struct Group {
        Vector2 origin{0};
        Rect clip;
    };
    std::vector<GuiCommand> commands_;
    std::vector<Group> groups_;
    Color color_ = Color::White();
};

}  // namespace eng
