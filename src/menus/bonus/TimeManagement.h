#pragma once
// The daily bonus's clock: one object for the whole run that measures the time since the last
// claim (at its creation and after each claim) and keeps the count-down to the next claim.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/device/DateTime.h"

class TimeManagement : public eng::Behaviour {
  public:
    // The one live clock; reads empty once its object is gone.
    static eng::Ref<TimeManagement> instance;

    bool isNotFirstTime = false;           // a last claim existed at the last measurement
    std::string nextBonusTimer;            // "hh:mm:ss" to the next claim
    float timespent = 0;                   // game time of the last count-down refresh
    eng::DateTime currentDate;             // moment of the last measurement
    std::int64_t bonusTimeDifference = 0;  // ticks: that moment minus the last claim
    std::int64_t bonusTime = 0;            // ticks left to the next claim

    static void Describe(eng::Schema<TimeManagement>& s);
    void Awake() override;
    void Update() override;
    void GetTheTimeDifference();

    // Whole days since the last claim at the last measurement (0 with none).
    int WholeDays() const;

    // The stored text of a moment, and back (empty when the text is not a 64-bit number).
    static std::string Encode(const eng::DateTime& moment);
    static std::optional<eng::DateTime> Decode(const std::string& text);
    // The stored last claim, if it is there and readable.
    static std::optional<eng::DateTime> LastClaim();
};
