#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

// One crossword cell. Its state is its object's tag: "Used" a hidden letter, "Full" a revealed one,
// anything else no letter at all. It holds the coin that may lie on it and the words through it.
class Grid_Button : public engine::Behaviour, public ui::IPointerDownHandler {
public:
    using FillLastLetter = engine::Event<>;
    static inline FillLastLetter OnFillLastLetter;

    std::vector<std::string> Included_Words;
    bool IHaveBonus = false;
    bool FilledByOpponent = false;

    // Scene references.
    engine::Ref<engine::GameObject> Bonus;
    engine::Ref<ui::Image> BonusImage;
    engine::Ref<engine::Transform> bonusRect;
    engine::Ref<engine::GameObject> CoinPanel;
    engine::Vector3 CoinsBar;
    engine::Ref<engine::GameObject> Solar_Ray;
    engine::Ref<ui::Image> Cell;
    engine::Ref<ui::Text> txt;
    ui::Sprite SolvedByMe = "SolvedByMe";
    ui::Sprite SolvedByOpponent = "SolvedByOpponent";
    ui::Sprite SolvedByBoth = "SolvedByBoth";
    // The sparkle of a solved cell in a match, on its own canvas.
    engine::Ref<ui::Image> Effect;
    engine::Ref<ui::Canvas> EffectCanvas;
    std::vector<ui::Sprite> EffectSprites;

    void Awake() override;
    void OnDestroy() override;

    void ShowTheBonus(engine::GameObject* panel, engine::Transform* target, float scale);
    void ShowTheBonusWithFading(engine::GameObject* panel, engine::Transform* target, float cell_size);
    // Flies the coin to the coin counter and credits it at the end; once per coin, and the credit is
    // made even when the flight is cut short.
    void CollectTheCoin();
    void Beam_Alien();
    void SetButtonStateByPlayer();
    void SetButtonStateByOpponent();
    // "row,cell", both from 0, read from the row's and the cell's names.
    std::string GetCellCode() const;
    // Sends the sparkle from the cell by way of `transition` to `destination` (world points); the
    // last letter's sparkle raises OnFillLastLetter as it lands, however its flight ends.
    void AnimateSolvedWord(engine::Vector3 transition, engine::Vector3 destination, bool Last);

    void OnPointerDown(ui::PointerEventData& e) override;

private:
    void PayCollectedCoin();
    bool coin_payment_pending_ = false;
};

}  // namespace quabon
