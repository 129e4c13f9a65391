#include "level/SelectedBus.h"

#include "platform/core/Reflection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"

void SelectedBus::Describe(eng::Schema<SelectedBus>& s) {
    s.Field("Bus1", &SelectedBus::Bus1)
        .Field("Bus2", &SelectedBus::Bus2)
        .Field("Bus3", &SelectedBus::Bus3)
        .Field("ExtraWheels", &SelectedBus::ExtraWheels)
        .Field("ColliderType1", &SelectedBus::ColliderType1)
        .Field("ColliderType2", &SelectedBus::ColliderType2);
}
SR_REGISTER_COMPONENT(SelectedBus)

static void HideAll(const std::vector<eng::Ref<eng::GameObject>>& list) {
    for (auto& g : list)
        if (g) g->SetActive(false);
}

void SelectedBus::Start() {
    switch (eng::Prefs::GetInt("Selected Bus", 1)) {
        case 1:
            if (Bus1) Bus1->SetActive(true);
            HideAll(ColliderType2);
            break;
        case 2:
            if (Bus2) Bus2->SetActive(true);
            for (auto& w : ExtraWheels)
                if (w)
                    if (auto* r = w->GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
            HideAll(ColliderType1);
            break;
        case 3:
            if (Bus3) Bus3->SetActive(true);
            HideAll(ColliderType2);
            break;
        default:
            break;
    }
}
