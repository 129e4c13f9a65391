// A required reference read empty at run time: one warning per component, not one a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Require.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "vehicle/Speedometer.h"

namespace {

long Told(const eng::LogCapture& log, const std::string& what) {
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
}

// The speedometer reads its three references every frame; with them empty it says so once,
// naming its object and the field it missed, and a second one on another object says so too.
TEST(Require, AnEmptyReferenceIsToldOncePerComponentNotEveryFrame) {
    eng::Engine e;
    eng::LogCapture log;
    eng::GameObject* dash = e.CreateObject("Dash");
    dash->AddComponent<Speedometer>();
    for (int i = 0; i < 30; ++i) e.Frame(0.02f);
    EXPECT_EQ(Told(log, "Speedometer on 'Dash': its required reference readout is empty"), 1);
    EXPECT_EQ(Told(log, "Speedometer on"), 1) << "one line for the component, not one per field";

    eng::GameObject* spare = e.CreateObject("Spare");
    spare->AddComponent<Speedometer>();
    e.Frame(0.02f);
    EXPECT_EQ(Told(log, "Speedometer on 'Spare'"), 1);

    // Filled, the reference is the target and nothing more is said.
    eng::GameObject* bar = e.CreateObject("Bar");
    eng::Ref<eng::Image> image = bar->AddComponent<eng::Image>();
    Speedometer& s = *dash->GetComponent<Speedometer>();
    EXPECT_EQ(Require(s, image, "arc"), image.Get());
    EXPECT_EQ(Told(log, "Speedometer on"), 2);
}

}  // namespace
