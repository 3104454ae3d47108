/*
 * Supplies a component that writes down which operations button bindings call on it and how many
 * pointer events it receives, for tests to read from its public fields.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/registry/type_builder.h"

namespace uitest {

// A component that records the operations buttons call on it and the pointer it hears.
class UiProbe : public platform::Component {
public:
    // Holds the arguments in the order of the calls, so a test can check sequence as well as
    // number.
    std::vector<int> hits;
    int pings = 0;
    std::string said;
    int downs = 0;
    int drags = 0;
    int ups = 0;

    void Hit(int value) { hits.push_back(value); }
    void Ping() { ++pings; }
    void Say(const std::string& words) { said = words; }
    void OnPointerDown(const platform::PointerEvent&) override { ++downs; }
    void OnPointerDrag(const platform::PointerEvent&) override { ++drags; }
    void OnPointerUp(const platform::PointerEvent&) override { ++ups; }

    static void Register() {
        static bool done = false;
        // Each test's setup calls this, but the type is registered once per process; later calls
        // return here.
        if (done) return;
        done = true;
        platform::Register<UiProbe>("UiProbe")
            .Op("Hit", &UiProbe::Hit)
            .Op("Ping", &UiProbe::Ping)
            .Op("Say", &UiProbe::Say);
    }
};

}  // namespace uitest
