/*
 * Reads the saved vehicle choice once at scene start, shows the matching one of three bodies and
 * hides the colliders of the other body type; a saved number outside 1..3 changes nothing.
 */
#include "level/SelectedBus.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/render/MeshRenderer.h"

void SelectedBus::Describe(eng::Schema<SelectedBus>& s) {
    SR_FIELDS(s, SelectedBus, Bus1, Bus2, Bus3, ExtraWheels, ColliderType1, ColliderType2);
}
SR_REGISTER_COMPONENT(SelectedBus)

void SelectedBus::Start() {
    switch (PrefKeys::SelectedBus.Get()) {
        case 1:
            Show(Bus1);
            HideAll(ColliderType2);
            break;
        case 2:
            Show(Bus2);
            // Only the mesh renderers go off; the wheel objects themselves stay active.
            for (auto& w : ExtraWheels)
                if (w)
                    if (auto* r = w->GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
            HideAll(ColliderType1);
            break;
        case 3:
            Show(Bus3);
            HideAll(ColliderType2);
            break;
        default:
            break;
    }
}
