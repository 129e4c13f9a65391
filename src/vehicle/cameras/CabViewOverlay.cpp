/*
 * Polls the driving camera's current view each frame and switches the overlay only when the answer
 * changes; a missing or disabled camera counts as not in the cab.
 */
#include "vehicle/cameras/CabViewOverlay.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"

void CabViewOverlay::Describe(eng::Schema<CabViewOverlay>& s) {
    SR_FIELDS(s, CabViewOverlay, camera, overlay);
}
SR_REGISTER_COMPONENT(CabViewOverlay)

bool CabViewOverlay::InCab() const {
    const eng::DrivingCamera* c = camera.Get();
    if (!c || !c->IsActiveAndEnabled()) return false;
    const int i = c->currentView;
    // An index outside the view list, negative or too large, counts as no cab view.
    return i >= 0 && size_t(i) < c->views.size() && c->views[size_t(i)].kind == eng::DrivingViewKind::Cab;
}

void CabViewOverlay::Start() {
    Show(overlay, InCab());
}

void CabViewOverlay::LateUpdate() {
    const bool on = InCab();
    if (SR_REQUIRE(overlay) && overlay->ActiveSelf() != on) Show(overlay, on);
}
