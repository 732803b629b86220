#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

// Row i's part of a per-row array set in the scene; null past its end.
template <typename T>
T* RowPart(const std::vector<engine::Ref<T>>& parts, int i) {
    return i >= 0 && i < static_cast<int>(parts.size()) ? parts[i].get() : nullptr;
}

// Builds one more row at the end of a pool, with its parts and its buttons' listeners.
using RowMaker = std::function<void()>;

// The layout of a scrolled list of rows (friends, search results, requests) for n entries: the
// pool grows to n rows when it can (add_row), the content's height takes every row, the first n
// rows show and the rest hide, and the content goes to its start position. Returns how many rows
// to fill.
int LayOutRowPool(const engine::Ref<engine::GameObject>& content, int n, const RowMaker& add_row = {});

// A friend row's online state as the multiplayer service reported it: the dot, the row's tag
// ("Online" or "Offline"), the name's colour and the play button's sprite.
void ShowOnlineState(bool online, engine::GameObject* row, engine::GameObject* dot, ui::Text* name, ui::Button* play,
                     const ui::Sprite& playOn, const ui::Sprite& playOff);

// The scale-to-0 of a row whose entry was acted on; at the end the row hides and the profile saves.
void DismissRow(engine::Behaviour& owner, engine::GameObject* row);

}  // namespace quabon
