/*
 * Runs a ButtonManager operation chosen by name in data. The loader's field reader and Click both
 * look the name up through HudOp, so they accept the same operations. The HUD itself is fetched
 * from the game controller at each click, so the button holds no pointer to it.
 */
#include "ui/hud_button.h"

#include <typeindex>

#include "core/game_controller.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/registry/type_builder.h"
#include "ui/button_manager.h"

namespace {
// Asks only for operations that take no argument, since Click has none to give. Null also when
// ButtonManager is not registered, so its registration must come before data with an op is read.
const platform::OpInfo* HudOp(const std::string& name) {
    const platform::TypeInfo* hud =
        platform::Registry::Get().Find(std::type_index(typeid(ButtonManager)));
    return hud != nullptr ? hud->FindOp(name, platform::ArgKind::None) : nullptr;
}
}  // namespace

void HudButton::Click() {
    ButtonManager* hud = GameController::instance != nullptr
                             ? GameController::instance->buttonManager.Get()
                             : nullptr;
    const platform::OpInfo* operation = HudOp(op);
    if (hud == nullptr || operation == nullptr) {
        platform::LogWarning("HudButton %s: no HUD to run %s on", GetEntity().Path().c_str(),
                             op.c_str());
        return;
    }
    operation->call(*hud, platform::OpArg{});
}

void RegisterHudButton() {
    platform::Register<HudButton>("HudButton").Op("Click", &HudButton::Click);
    platform::TypeInfo& info =
        platform::Registry::Get().Add("HudButton", std::type_index(typeid(HudButton)), {});
    // This field has its own reader so that a wrong name fails the load instead of the click. On
    // failure op keeps its old value.
    info.fields.push_back({"op", [](platform::Component& c, const nlohmann::json& j,
                                    platform::LoadContext&, std::string& error) {
                               // The comma expression sets error first and then returns false.
                               if (!j.is_string())
                                   return error = "expected a ButtonManager operation name", false;
                               const std::string name = j.get<std::string>();
                               if (HudOp(name) == nullptr) {
                                   return error = "ButtonManager has no operation \"" + name +
                                                  "\" taking nothing",
                                          false;
                               }
                               static_cast<HudButton&>(c).op = name;
                               return true;
                           }});
}
