#pragma once

#include "platform/entity/component.h"
#include "platform/math/vec.h"
#include "platform/scene/template_ref.h"

class ObjectPooler;

// The gold a kill paid, rising from the enemy and fading ("+5"): a world-space label that
// lives LIFETIME seconds of game time and then goes back to its pool.
class GoldPopup : public platform::Component {
public:
    static constexpr float LIFETIME = 0.9f;
    static constexpr float RISE = 0.7f;  // world units over its life

    void OnEnable() override;
    void Update() override;

private:
    platform::Vec3 origin_;
    double shownAt_ = 0.0;
};

// The pool of gold popups, on the world-space canvas of the health bars (it survives the
// scene loads with the pools). Show puts one up; without this component nothing is shown.
class GoldPopups : public platform::Component {
public:
    platform::TemplateRef popupTemplate;

    void Start() override;
    // A popup reading "+" and the amount, rising from the point.
    static void Show(platform::Vec3 at, float amount);

private:
    platform::ComponentRef<ObjectPooler> pool_;
};

void RegisterGoldPopupComponents();
