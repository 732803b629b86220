/*
 * Lays the level's letters out in a circle and shuffles them. Generate_Circle clears the old
 * wheel, then turns the wheel step by step and drops a button wherever Spawn_Point stops, with a
 * location point inside it. Shuffle looks letters and points up again by tag and slides some
 * buttons onto each other's places; shufflable blocks another shuffle until kill_Shuffle sets it
 * again.
 */
#include "crossword/letter_spawner.h"

#include <algorithm>
#include <cctype>

#include "app/audio_manager_script.h"
#include "crossword/letter.h"
#include "crossword/wheel_geometry.h"
#include "engine/ui/text.h"

namespace quabon {
namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void Letter_Spawner::Awake() {
    if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
    Instance = this;
    if (Shuffle_Button) Shuffle_Button->onClick().AddListener(this, &Letter_Spawner::Shuffle);
    RecordBoxRestingPosition();
}

// When a newer wheel has taken over, Instance points to that one and must not be cleared here.
void Letter_Spawner::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Letter_Spawner::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, Hide_Written_Word); }

void Letter_Spawner::Remove_All() {
    for (const char* tag : {"Letter", "Letter_Point"})
        for (auto& go : engine::GameObject::FindGameObjectsWithTag(tag)) engine::DestroyImmediate(go.get());
    Letters_Points.clear();
    Buttons.clear();
}

void Letter_Spawner::Generate_Circle() {
    Remove_All();
    const int n = static_cast<int>(Letters.size());
    // Whole-number division: 6 letters stand 60 degrees apart, while 7 stand 51 apart with 54 left
    // between the last and the first. The test avoids dividing by zero.
    Spawning_Angle = n > 0 ? static_cast<float>(360 / n) : 0.f;
    const WheelGeometry geometry = WheelGeometryFor(n);
    engine::Transform* wheel = transform();
    if (Spawn_Point) Spawn_Point->SetLocalPosition({0, geometry.radius, 0});
    wheel->SetLocalRotationZ(0);

    for (int i = 0; i < n && LetterParent && Spawn_Point; ++i) {
        const std::string& letter = Letters[static_cast<std::size_t>(i)];
        auto root = engine::Instantiate(LetterParent, Spawn_Point->position(), 0, LettersParent.get());
        engine::Transform* b = root->transform();
        b->SetSizeDelta({geometry.buttonSize, geometry.buttonSize});

        auto point = engine::GameObject::Create(letter + "_Point");
        point->SetTag("Letter_Point");
        point->transform()->SetParent(b, false);
        point->transform()->SetSizeDelta({0, 0});
        point->transform()->SetAnchoredPosition({0, 0});
        point->transform()->SetLocalScale({1, 1, 1});
        Letters_Points.push_back(point);

        engine::Transform* text_area = b->GetChild(0);
        auto text = text_area ? text_area->gameObject()->GetComponent<ui::Text>() : nullptr;
        if (text) text->SetText(Upper(letter));
        b->SetLocalScale({1, 1, 1});
        root->SetName(letter);

        // The button takes the wheel's angle and its text the opposite one, so the letter stays
        // upright: 60 and -60 degrees for the second of 6.
        float angle = wheel->rotationZ();
        if (text_area) text_area->SetLocalRotationZ(-angle);
        if (text) text->SetFontSize(geometry.fontSize);
        b->SetRotationZ(angle);
        // Carries Spawn_Point to the next letter's place. Buttons already placed stay put because
        // LettersParent does not turn with the wheel.
        wheel->SetLocalRotationZ(static_cast<float>(i + 1) * Spawning_Angle);
    }
    wheel->SetLocalRotationZ(0);
}

engine::TweenId Letter_Spawner::shuffleTweenId() const {
    return engine::TweenId("Letter_Spawner.Shuffle#" + std::to_string(GetInstanceID()));
}

void Letter_Spawner::Shuffle() {
    if (!shufflable) return;
    shufflable = false;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();

    Buttons = engine::GameObject::FindGameObjectsWithTag("Letter");
    Letters_Points = engine::GameObject::FindGameObjectsWithTag("Letter_Point");
    const int n = static_cast<int>(std::min(Buttons.size(), Letters_Points.size()));
    if (n < 2) {
        // Nothing to move round: the wheel is free again at once.
        kill_Shuffle();
        return;
    }
    // At least two buttons are needed to trade places, and k may not exceed n because the first k
    // entries are copied below.
    Random_Moved_Button_Number = engine::Random::Range(2, n + 1);
    const int k = Random_Moved_Button_Number;

    // Only this wheel's own moves stop here; flights, coins and the grid's scale-in play on.
    engine::Tweens::KillById(shuffleTweenId());

    Buttons_Will_Move.assign(Buttons.begin(), Buttons.begin() + k);
    Empty_Loacations.clear();
    // Each button gets the next one's place and the last gets the first's: with k = 3, buttons 0,
    // 1, 2 go to points 1, 2, 0 and the rest stay.
    for (int j = 0; j < k; ++j) Empty_Loacations.push_back(Letters_Points[static_cast<std::size_t>(j + 1 < k ? j + 1 : 0)]);

    const engine::TweenId id = shuffleTweenId();
    for (int j = 0; j < k; ++j) {
        engine::Transform* button = Buttons_Will_Move[static_cast<std::size_t>(j)]->transform()->parent();
        engine::Transform* place = Empty_Loacations[static_cast<std::size_t>(j)]->transform();
        if (!button || !place) continue;
        // The points are children of the buttons and travel with them, so the target is read here
        // once, as a fixed position.
        auto move = engine::Tweens::Move(button, place->position(), kShuffleSeconds).SetEase(engine::Ease::OutQuart).SetId(id);
        engine::Tweens::Rotate(button, place->rotationZ(), kShuffleSeconds).SetEase(engine::Ease::OutQuart).SetId(id);
        // Turning the text to the angle it already has holds it upright while its button rotates.
        if (engine::Transform* text = button->GetChild(0))
            engine::Tweens::Rotate(text, text->rotationZ(), kShuffleSeconds).SetId(id);
        if (j == k - 1) move.OnComplete([self = engine::Ref<Letter_Spawner>(this)] {
            if (self) self->kill_Shuffle();
        });
    }
}

// Stops no tweens itself; it only lets presses and shuffles through again.
void Letter_Spawner::kill_Shuffle() {
    Letter::Clickable = true;
    shufflable = true;
}

}  // namespace quabon
