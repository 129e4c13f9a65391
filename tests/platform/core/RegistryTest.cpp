// Names are how scene files, buttons and delayed calls reach fields and operations, so a name
// that means two things is refused at start-up, with the class and the name in the message.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

using namespace eng;

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Registry, EveryComponentOfTheGameAndEngineHasUnambiguousNames) {
    const std::vector<std::string> problems = Registry::Problems();
    for (auto& p : problems) ADD_FAILURE() << p;
    EXPECT_GT(Registry::All().size(), 20u) << "the engine's and the game's components are registered";
}

class Doubled : public Behaviour {
  public:
    int speed = 0, pace = 0;
    void Go() {}
    void Stop() {}
    static void Describe(Schema<Doubled>& s) {
        s.Field("speed", &Doubled::speed)
            .Field("speed", &Doubled::pace)
            .Field("pace", &Doubled::pace)
            .Operation("Go", &Doubled::Go)
            .Operation("Go", &Doubled::Stop)
            .Operation("speed", &Doubled::Stop);  // a field and an operation may share a name
    }
};

TEST(Registry, RepeatedFieldsOperationsAndClassNamesAreEachNamed) {
    TypeInfo doubled;
    doubled.name = "RegistryTestDoubled";
    Schema<Doubled> s(doubled);
    Doubled::Describe(s);
    EXPECT_EQ(DuplicateNames(doubled), (std::vector<std::string>{
                                           "component RegistryTestDoubled: two fields named 'speed'",
                                           "component RegistryTestDoubled: two operations named 'Go'",
                                       }));

    // Two classes under one name: whichever registered last would silently win.
    TypeInfo a, b;
    a.name = b.name = "RegistryTestTwice";
    Registry::Add(a);
    Registry::Add(b);
    Registry::Add(doubled);
    const auto problems = Registry::Problems();
    Registry::Remove(a);
    Registry::Remove(b);
    Registry::Remove(doubled);
    EXPECT_TRUE(Has(problems, "component name 'RegistryTestTwice' is registered 2 times"));
    EXPECT_TRUE(Has(problems, "component RegistryTestDoubled: two fields named 'speed'"));
    EXPECT_EQ(Registry::Find("RegistryTestTwice"), nullptr);
    EXPECT_TRUE(Registry::Problems().empty()) << "taken back";
}

}  // namespace
