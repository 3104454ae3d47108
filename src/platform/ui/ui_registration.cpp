/*
 * Makes the drawing and interface components available to data by tying type, field and operation
 * names to C++ classes and their members. The EnumTraits specialisations translate words into enum
 * values for the enum fields. RegisterUiComponents is the entry point and does its work once; it
 * calls GraphicFields for what Image, Panel and Text share, and RegisterButton for the one type
 * whose field needs a custom reader.
 */
#include <optional>
#include <string_view>

#include "platform/registry/type_builder.h"
#include "platform/ui/button_binding.h"
#include "platform/ui/ui.h"

namespace platform {

// The specialisations stand ahead of the registrations because C++ requires one to be declared
// before the first use that would instantiate the general template.
template <>
struct EnumTraits<FillMethod> {
    // Names match exactly, including case, so "radial" yields nullopt rather than a default fill
    // method.
    static std::optional<FillMethod> FromName(std::string_view s) {
        if (s == "Horizontal") return FillMethod::Horizontal;
        if (s == "Radial") return FillMethod::Radial;
        return std::nullopt;
    }
};

template <>
struct EnumTraits<ImageType> {
    static std::optional<ImageType> FromName(std::string_view s) {
        if (s == "Simple") return ImageType::Simple;
        if (s == "Filled") return ImageType::Filled;
        return std::nullopt;
    }
};

// These words are part of the data format: changing one here stops existing data that uses it from
// matching, even if the enumerator keeps its name.
template <>
struct EnumTraits<TextAlign> {
    static std::optional<TextAlign> FromName(std::string_view s) {
        if (s == "Left") return TextAlign::Left;
        if (s == "Center") return TextAlign::Center;
        if (s == "Right") return TextAlign::Right;
        return std::nullopt;
    }
};

namespace {

// Adds the fields common to the graphics and returns the same builder, so the caller can go on
// chaining its own. The builder is taken by non-const reference, which is why callers keep it in a
// named variable. raycastTarget is left out because Text does not offer it; Image and Panel add it
// themselves.
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& type) {
    // The members live in the base, so their pointers are named as members of T.
    return type.Field("color", static_cast<Color T::*>(&T::color))
        .Field("sortingOrder", static_cast<int T::*>(&T::sortingOrder));
}

void RegisterButton() {
    Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Op("Click", &Button::Click);
    // onClick needs the load context to check its targets once the file is built.
    TypeInfo& info = Registry::Get().Add("Button", std::type_index(typeid(Button)), {});
    // The cast to Button is unchecked and relies on this reader being attached to the Button type
    // alone. A failed read travels back through the returned value and the error string.
    info.fields.push_back({"onClick", [](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                         std::string& error) {
                               return ReadButtonBindings(j, static_cast<Button&>(c), ctx, error);
                           }});
}

}  // namespace

void RegisterUiComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a later call returns early; running twice would append a
    // second onClick reader to the Button's fields.
    registered = true;

    Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("background", &Camera::background);
    // Only the settings are exposed. The base scale stays out because the component captures it
    // from its entity at run time.
    Register<ScreenAnchor>("ScreenAnchor")
        .Field("anchored", &ScreenAnchor::anchored)
        .Field("anchor", &ScreenAnchor::anchor)
        .Field("offset", &ScreenAnchor::offset)
        .Field("safeArea", &ScreenAnchor::safeArea);
    Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("coverView", &SpriteRenderer::coverView);
    Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("minWidth", &Canvas::minWidth);
    Register<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta)
        .Field("safeArea", &UIRect::safeArea);

    // Without the casts below, a pointer to an inherited member such as raycastTarget has the base
    // class's type, UiGraphic, instead of Image's.
    auto image = Register<Image>("Image");
    GraphicFields(image)
        .Field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget))
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount);
    auto panel = Register<Panel>("Panel");
    GraphicFields(panel)
        .Field("raycastTarget", static_cast<bool Panel::*>(&Panel::raycastTarget))
        .Field("outlineColor", &Panel::outlineColor)
        .Field("outlineWidth", &Panel::outlineWidth)
        .Field("cornerRadius", &Panel::cornerRadius);
    // No raycastTarget here: Text clears it in its constructor and its TakesPointer returns false
    // whatever the flag holds, so a value from data would not make a label take the pointer.
    auto text = Register<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("shrinkToFit", &Text::shrinkToFit);
    RegisterButton();

    // Fields carry the settings, while the three operations let data drive a running emitter. Play
    // and Stop take no argument; Emit takes the number of particles.
    Register<ParticleEmitter>("ParticleEmitter")
        .Field("sprite", &ParticleEmitter::sprite)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("burst", &ParticleEmitter::burst)
        .Field("rate", &ParticleEmitter::rate)
        .Field("duration", &ParticleEmitter::duration)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("speed", &ParticleEmitter::speed)
        .Field("angle", &ParticleEmitter::angle)
        .Field("spread", &ParticleEmitter::spread)
        .Field("radius", &ParticleEmitter::radius)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("endSize", &ParticleEmitter::endSize)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("endColor", &ParticleEmitter::endColor)
        .Field("sortingOrder", &ParticleEmitter::sortingOrder)
        .Field("playOnEnable", &ParticleEmitter::playOnEnable)
        .Field("seed", &ParticleEmitter::seed)
        .Op("Play", &ParticleEmitter::Play)
        .Op("Stop", &ParticleEmitter::Stop)
        .Op("Emit", &ParticleEmitter::Emit);
}

}  // namespace platform
