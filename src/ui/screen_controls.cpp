#include "ui/screen_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/registry/registry.h"
#include "platform/scene/load_checks.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace screen {

platform::Text* FirstLabel(platform::Entity* entity) {
    return entity != nullptr ? entity->GetComponentInChildren<platform::Text>(true) : nullptr;
}

namespace {

// DejaVu Sans Bold's widest common letters, as a share of the font size; a line that fits
// this estimate fits on screen.
constexpr float GLYPH_ADVANCE = 0.62f;

// Counts UTF-8 letters by skipping continuation bytes, whose top two bits are 10. A curly
// apostrophe takes three bytes but counts as one letter.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Breaks the text at spaces into lines of at most perLine letters (a longer word keeps its line).
std::string Wrapped(const std::string& text, std::size_t perLine) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    // The test is <= so that an empty last word is handled too, which keeps a trailing space.
    // After the last word start is size + 1, and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view word(text.data() + start, end - start);
        const std::size_t length = CodePoints(word);
        // The 1 is the space before the word. With perLine 12, "Small Magic" takes 5 + 1 + 5 = 11
        // and stays together, while "Tower" would make it 11 + 1 + 5 = 17 and starts a new line.
        // The break takes the place of the space, so the text keeps its length.
        if (lineLength > 0 && lineLength + 1 + length > perLine) {
            out += '\n';
            lineLength = 0;
        } else if (start > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += length;
        start = end + 1;
    }
    return out;
}

}  // namespace

void SetLabel(platform::Entity* entity, const std::string& text) {
    platform::Text* label = FirstLabel(entity);
    if (label == nullptr) return;
    label->text = text;
    // Labels draw on one line up to a newline, so a long text is broken to fit the label's width;
    // a label that shrinks to fit (a name on its ribbon) stays on one line.
    const platform::Canvas* canvas = platform::FindCanvas(label->GetEntity());
    if (canvas == nullptr || label->shrinkToFit || text.find('\n') != std::string::npos) return;
    const float width = platform::ComputeFrame(label->GetEntity(), *canvas).Size().x;
    const float advance = label->fontSize * GLYPH_ADVANCE;
    if (advance <= 0.0f || width <= 0.0f) return;
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, width / advance));
    if (CodePoints(text) > perLine) label->text = Wrapped(text, perLine);
}

std::string ShownText(const std::string& labelText) {
    std::string text = labelText;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string LabelText(platform::Entity* entity) {
    const platform::Text* label = FirstLabel(entity);
    return label != nullptr ? label->text : std::string();
}

platform::Entity* ChildOf(platform::Entity* entity, std::size_t index) {
    return entity != nullptr ? entity->Child(index) : nullptr;
}

void SetShown(platform::Entity* entity, bool shown) {
    if (entity != nullptr) entity->SetActive(shown);
}

// A control that is active itself but sits under a hidden parent counts as not shown, so this can
// be false right after SetShown(entity, true).
bool IsShown(platform::Entity* entity) {
    return entity != nullptr && entity->ActiveInHierarchy();
}

void SetPicture(platform::Entity* entity, const platform::SpriteRef& sprite) {
    if (entity == nullptr) return;
    if (auto* image = entity->GetComponent<platform::Image>()) image->sprite = sprite;
}

void ShowPicture(platform::Entity* entity, const platform::SpriteRef& sprite) {
    SetShown(entity, !sprite.name.empty());
    if (!sprite.name.empty()) SetPicture(entity, sprite);
}

void CopyPicture(platform::Entity* from, platform::Entity* to) {
    const auto* image = from != nullptr ? from->GetComponent<platform::Image>() : nullptr;
    if (image != nullptr) SetPicture(to, image->sprite);
}

std::string PictureOf(platform::Entity* entity) {
    const auto* image = entity != nullptr ? entity->GetComponent<platform::Image>() : nullptr;
    return image != nullptr ? image->sprite.name : std::string();
}

// The empty reference returned for an unknown page is what makes ShowPicture hide the entity.
platform::SpriteRef PagePicture(const std::vector<platform::SpriteRef>& pictures, int page) {
    if (page < 0 || static_cast<std::size_t>(page) >= pictures.size()) return {};
    return pictures[static_cast<std::size_t>(page)];
}

std::string NumberText(float value) {
    // A damage of 69.99 reads 70: from 10 up a player writes whole numbers, below it the
    // hundredths a speed of 1.75 needs.
    constexpr float WHOLE_FROM = 10.0f;
    char text[32];
    if (std::fabs(value) >= WHOLE_FROM) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::round(value)));
        return text;
    }
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string written(text);
    while (written.back() == '0') written.pop_back();
    if (written.back() == '.') written.pop_back();
    return written == "-0" ? "0" : written;
}

namespace {

// The sound players and the audio manager are reached by their registered names, so the menu
// screens need not link them.
const platform::TypeInfo* SoundPlayerType() {
    return platform::Registry::Get().Find("SoundPlayer");
}

platform::Component* SoundPlayerOf(platform::Entity* entity) {
    const platform::TypeInfo* type = SoundPlayerType();
    if (entity == nullptr || type == nullptr) return nullptr;
    for (const auto& c : entity->Components()) {
        if (c->Type() == type) return c.get();
    }
    return nullptr;
}

// Looks the operation up among those without an argument; if the player or the operation is
// missing, the call ends silently.
void CallPlayer(platform::Entity* entity, const char* op) {
    platform::Component* player = SoundPlayerOf(entity);
    const platform::OpInfo* info =
        player != nullptr ? player->Type()->FindOp(op, platform::ArgKind::None) : nullptr;
    if (info != nullptr) info->call(*player, platform::OpArg{});
}

}  // namespace

void PlaySoundPlayer(platform::Entity* entity) {
    CallPlayer(entity, "Play");
}
void StopSoundPlayer(platform::Entity* entity) {
    CallPlayer(entity, "Stop");
}
bool HasSoundPlayer(platform::Entity* entity) {
    return SoundPlayerOf(entity) != nullptr;
}

bool SoundOn() {
    return GameController::instance != nullptr && GameController::instance->Sound;
}

void PlaySound(int i) {
    // The audio manager is found by its registered name, so the screens need not link it.
    const platform::TypeInfo* type = platform::Registry::Get().Find("AudioManager");
    const platform::OpInfo* op =
        type != nullptr ? type->FindOp("PlaySound", platform::ArgKind::Int) : nullptr;
    if (op == nullptr || platform::World::Current() == nullptr) return;
    // The first active and enabled manager takes the effect, and the return keeps a second one
    // from playing it too.
    for (platform::Component* c : platform::World::Current()->AllComponents()) {
        if (c == nullptr || c->Type() != type || !c->IsActiveAndEnabled()) continue;
        op->call(*c, platform::OpArg{i});
        return;
    }
}

bool NeedLabels(const platform::Entity* parent, std::initializer_list<std::size_t> indices,
                std::string& error) {
    for (std::size_t index : indices) {
        const platform::Entity* child = platform::NeedChild(parent, index, error);
        if (child == nullptr) return false;
        if (child->GetComponentInChildren<platform::Text>(true) == nullptr) {
            error = child->Path() + " (child " + std::to_string(index) + ") holds no Text label";
            return false;
        }
    }
    return true;
}

bool NeedPicture(const platform::Entity* parent, std::size_t index, std::string& error) {
    return platform::NeedChildWith<platform::Image>(parent, index, error) != nullptr;
}

}  // namespace screen
