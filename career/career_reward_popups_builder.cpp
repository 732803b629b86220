#include "career/career_reward_popups_builder.h"

#include "career/career_level_reward_pop_up.h"

namespace quabon {

engine::Ref<engine::GameObject> CareerRewardPopups::ForPopupIndex(int popup_index) const {
    if (popup_index < 1 || popup_index > 5) return nullptr;
    return all()[static_cast<size_t>(popup_index - 1)];
}

namespace {

engine::Ref<engine::GameObject> BuildPopup(engine::Transform& parent, const char* name,
                                           CareerLevelRewardPopUp::PopUpType type) {
    auto popup = engine::GameObject::Create(name);
    popup->transform()->SetParent(&parent, false);
    popup->transform()->SetLocalScale({0, 0, 0});
    popup->SetActive(false);
    popup->AddComponent<CareerLevelRewardPopUp>()->Type = type;
    return popup;
}

}  // namespace

CareerRewardPopups BuildCareerRewardPopups(engine::Transform& parent, const CareerRewardPopupLinks& /*links*/) {
    using Type = CareerLevelRewardPopUp::PopUpType;
    CareerRewardPopups out;
    out.alreadyPlayedLevel = BuildPopup(parent, "Already_Played_Level", Type::AlreadyPlayed);
    out.levelCompletePopup = BuildPopup(parent, "Level_Complete_Popup", Type::NormalLevel);
    out.tenLevelCompletePopup = BuildPopup(parent, "_10_Level_Complete_Popup", Type::TenLevel);
    out.planetCompletePopup = BuildPopup(parent, "Planet_Complete_Popup", Type::PlanetLevel);
    out.galaxyCompletePopup = BuildPopup(parent, "Galaxy_Complete_Popup", Type::GalaxyLevel);
    return out;
}

}  // namespace quabon
