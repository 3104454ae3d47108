#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/registry/asset_refs.h"

namespace platform {
class Entity;
class Text;
}  // namespace platform

// Small helpers the menu screens share to show, hide and fill the controls that scene data
// gives them. Every helper accepts a missing entity and then does nothing.
namespace screen {

// The label of the entity itself or the first one below it, shown or hidden.
platform::Text* FirstLabel(platform::Entity* entity);
// Sets the label's text, broken into lines at spaces where it is wider than the label.
void SetLabel(platform::Entity* entity, const std::string& text);
// A label's text as one line again (the breaks SetLabel made read as spaces).
std::string ShownText(const std::string& labelText);
// The label's text, or "" when the entity or its label is missing.
std::string LabelText(platform::Entity* entity);
platform::Entity* ChildOf(platform::Entity* entity, std::size_t index);
void SetShown(platform::Entity* entity, bool shown);
bool IsShown(platform::Entity* entity);
// The picture of the entity's Image.
void SetPicture(platform::Entity* entity, const platform::SpriteRef& sprite);
std::string PictureOf(platform::Entity* entity);
// Gives the second entity's Image the picture of the first one's.
void CopyPicture(platform::Entity* from, platform::Entity* to);
// Shows the picture on the entity's Image, or hides the entity when there is no picture.
void ShowPicture(platform::Entity* entity, const platform::SpriteRef& sprite);

// The picture of an encyclopaedia page: entry i of the scene data's list is page i's (null for
// numbers with no page); no picture past the end.
platform::SpriteRef PagePicture(const std::vector<platform::SpriteRef>& pictures, int page);

// A number as a player writes it: whole from 10 up (70 for 69.99), else at most two decimals
// without trailing zeros (1.75, 0.5).
std::string NumberText(float value);

// The sound player on the entity: play, stop, and whether it has one.
void PlaySoundPlayer(platform::Entity* entity);
void StopSoundPlayer(platform::Entity* entity);
bool HasSoundPlayer(platform::Entity* entity);

// The game controller's sound switch (off without a controller).
bool SoundOn();

// For the load checks of the screens (TypeBuilder::Check): the children at the indices exist
// and hold a label (SetLabel's), or an Image; false with a message naming what is missing.
bool NeedLabels(const platform::Entity* parent, std::initializer_list<std::size_t> indices,
                std::string& error);
bool NeedPicture(const platform::Entity* parent, std::size_t index, std::string& error);

// Sound effect i through the audio manager (0 tower placed, 1 button click, 2 upgrade bought),
// which plays it only while sound is on.
void PlaySound(int i);

}  // namespace screen
