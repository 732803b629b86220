/*
 * Runs the letter-wheel builder from typed letters to a loaded level. Keys fill the selected
 * wheel's slots, count and string together, and a full wheel switches Play from a refusal sound to
 * starting the request routine. That routine waits for the generator's answer, then passes a
 * playable grid with enough words to the game manager or opens one of two popups, whose closing
 * empties the wheel. wheelCount is the index of the chosen wheel and wheels its number of letters,
 * which at rest equals wheelCount + 5. Button listeners are attached once, while letters and
 * positions are reset at each enabling.
 */
#include "daily/custom_grid_ui.h"

#include "daily/daily_ui_parts.h"

#include <random>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/paging_controller.h"
#include "crossword/custom_gird.h"
#include "daily/custom_gird_reader.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using engine::Color;
using engine::Tweens;
using engine::Vector3;

constexpr const char* kDifficulties[] = {"EasyDifficulty", "MediumDifficulty", "HardDifficulty", "ExpertDifficulty"};
const Color kSlotGrey = Color::FromBytes(77, 77, 77);

void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}
void Wrong() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Wrong");
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Where wheel i rests with wheel a selected.
struct WheelPlace {
    Vector3 at;
    // alpha also serves as the wheel's scale, so a wheel at half opacity is drawn at half size.
    float rotation, alpha;
};
// Wheels off the selection wait 1000 units apart and 500 up, tilted away by side. With a = 1,
// wheel 0 rests at x = -1000 turned -45 degrees, and wheel 3 at x = 2000 turned 45.
WheelPlace PlaceOf(int i, int a) {
    if (i == a) return {{0, 100, 0}, 0, 1};
    return {{1000.0f * static_cast<float>(i - a), 500, 0}, i > a ? 45.0f : -45.0f, 0.5f};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Returns a reference, so callers change the member itself. Index 0 is the five-letter wheel and
// anything above 2 falls to the eight-letter one.
int& CustomGridUI::Count(int wheel) {
    switch (wheel) {
        case 0: return insertedLettersCount5;
        case 1: return insertedLettersCount6;
        case 2: return insertedLettersCount7;
        default: return insertedLettersCount8;
    }
}

std::string& CustomGridUI::Typed(int wheel) {
    switch (wheel) {
        case 0: return insertedString5;
        case 1: return insertedString6;
        case 2: return insertedString7;
        default: return insertedString8;
    }
}

// Keeps an entry for an unset slot as a null pointer, so that an index still matches the letter's
// place; callers test each pointer.
std::vector<ui::Text*> CustomGridUI::Slots(int wheel) {
    std::vector<ui::Text*> slots;
    auto add = [&](auto& array) {
        for (auto& text : array) slots.push_back(text.get());
    };
    switch (wheel) {
        case 0: add(FiveTextsOnCircle); break;
        case 1: add(SixTextsOnCircle); break;
        case 2: add(SevenTextsOnCircle); break;
        default: add(EightTextsOnCircle); break;
    }
    return slots;
}

ui::Image* CustomGridUI::Wheel(int wheel) {
    const std::array<ui::Image*, 4> all{Five.get(), Six.get(), Seven.get(), Eight.get()};
    return all[static_cast<std::size_t>(wheel)];
}

void CustomGridUI::OnEnable() {
    // Removing first keeps a repeated enabling from subscribing the handler twice.
    GameManagerScript::OnUpdateCoins.Remove(this, &CustomGridUI::RefreshTheCoinsText);
    GameManagerScript::OnUpdateCoins.Add(this, &CustomGridUI::RefreshTheCoinsText);
    if (Parent) maxHeight = Parent->transform()->rect().height;
    if (WheelsParent) WheelsParent->transform()->SetLocalPosition({0, maxHeight * 0.117f, 0});
    DisablePlay();
    SetupLayout(0);
    ResetWheels();
    wheelCount = 0;
    isSwiping = false;
    Show(BackParent, true);
    Show(CoinsPurple, false);
    Show(Settings, false);
    // Everything below is done on the first enabling only. The listeners outlive a disabling, and
    // adding them again would make one press act several times.
    if (wired_) return;
    wired_ = true;
    for (int i = 0; i < 26; ++i) {
        const char c = static_cast<char>('A' + i);
        if (Letters[i]) Letters[i]->onClick().AddListener(this, std::string("Letter") + c, [this, c] { AddLetterOntoKeyboard(c); });
    }
    if (Del) Del->onClick().AddListener(this, &CustomGridUI::EraseALetter);
    if (BackBtn) BackBtn->onClick().AddListener(this, &CustomGridUI::ExitOnClick);
    if (LeftBtn) LeftBtn->onClick().AddListener(this, "Left", [this] { SlideDifficulty(false); });
    if (RightBtn) RightBtn->onClick().AddListener(this, "Right", [this] { SlideDifficulty(true); });
    RefreshTheCoinsText();
    // Holds half the screen's height, cut to a whole number (1921 gives 960). Update compares the
    // start of a touch with it.
    screenHeight = static_cast<float>(static_cast<int>(ui::Screen::height()) / 2);
    languageSubscription_ = SubscribeLanguageChanged(languageSubscription_, [this] { FillTexts(); });
    FillTexts();
}

// Empties the selected wheel only; the others keep their letters until ResetWheels clears them at
// the next enabling.
void CustomGridUI::OnDisable() {
    GameManagerScript::OnUpdateCoins.Remove(this, &CustomGridUI::RefreshTheCoinsText);
    EraseAllLetters();
}

void CustomGridUI::OnDestroy() {
    GameManagerScript::OnUpdateCoins.Remove(this, &CustomGridUI::RefreshTheCoinsText);
    UnsubscribeLanguageChanged(languageSubscription_);
}

// Places the wheels at once, without tweens, as they rest with wheel 0 selected, and clears the
// letters of all four.
void CustomGridUI::ResetWheels() {
    for (int i = 0; i < 4; ++i) {
        const WheelPlace place = PlaceOf(i, 0);
        if (ui::Image* wheel = Wheel(i)) {
            wheel->SetColor(WithAlpha(Color::white(), place.alpha));
            auto* t = wheel->transform();
            t->SetLocalScale({place.alpha, place.alpha, place.alpha});
            t->SetLocalPosition(place.at);
            t->SetLocalEulerAngles({0, 0, place.rotation});
        }
        for (ui::Text* slot : Slots(i)) {
            if (!slot) continue;
            slot->SetText("");
            slot->SetColor(WithAlpha(kSlotGrey, i == 0 ? 1.0f : 127.0f / 255.0f));
        }
        Count(i) = 0;
        Typed(i).clear();
    }
}

// Takes a wheel index from 0 to 3: 2 gives seven letters and the "HardDifficulty" label. Other
// methods get the index back as wheels - 5.
void CustomGridUI::SetupLayout(int count) {
    wheels = 5 + count;
    SetLocalizedText(LevelType, kDifficulties[count]);
    CheckPlayAbility();
}

// A wheel keeps its letters while another is selected, so sliding back to a full one has to enable
// Play again.
void CustomGridUI::CheckPlayAbility() {
    if (Count(wheels - 5) == wheels) EnablePlay();
    else DisablePlay();
}

// The button stays clickable and answers with the refusal sound. The old listeners go first, or a
// press would still start a request.
void CustomGridUI::DisablePlay() {
    if (!PlayBtn) return;
    PlayBtn->onClick().RemoveAllListeners();
    PlayBtn->onClick().AddListener(this, "Play", [] { Wrong(); });
    if (PlayImg) PlayImg->SetSprite(ui::Sprite{UnAbleToPlay});
}

void CustomGridUI::EnablePlay() {
    if (!PlayBtn) return;
    if (PlayImg) PlayImg->SetSprite(ui::Sprite{AbleToPlay});
    PlayBtn->onClick().RemoveAllListeners();
    // The letters are read when the button is pressed, not when it is enabled.
    PlayBtn->onClick().AddListener(this, "Play", [this] { PlayButtonOnClick(Typed(wheels - 5)); });
}

void CustomGridUI::AddLetterOntoKeyboard(char c) {
    const int wheel = wheels - 5;
    int& k = Count(wheel);
    // A full wheel refuses the key without changing anything.
    if (k == wheels) {
        Wrong();
        return;
    }
    // The count before the increase is the index of the next free slot: with 4 letters typed on
    // the five-letter wheel, the new one goes to slot 4 and the count becomes 5.
    if (ui::Text* slot = Slots(wheel)[static_cast<std::size_t>(k)]) slot->SetText(std::string(1, c));
    ++k;
    // Play is enabled before the last letter joins the string, which works because the listener
    // fetches the string at the press.
    if (k == wheels) EnablePlay();
    Typed(wheel) += c;
    Click();
}

void CustomGridUI::EraseALetter() {
    const int wheel = wheels - 5;
    int& k = Count(wheel);
    // Count and string grow and shrink together, so this test also keeps pop_back below from
    // running on an empty string.
    if (k == 0) {
        Wrong();
        return;
    }
    if (ui::Text* slot = Slots(wheel)[static_cast<std::size_t>(k - 1)]) slot->SetText("");
    --k;
    Typed(wheel).pop_back();
    // A wheel that has just lost a letter can't be full, so no check is needed.
    DisablePlay();
    Click();
}

// Also hides the cannot-build layer directly, without its closing animation, so a panel disabled
// with that popup open doesn't keep it.
void CustomGridUI::EraseAllLetters() {
    if (CanNotBuildGridBG) CanNotBuildGridBG->gameObject()->SetActive(false);
    const int wheel = wheels - 5;
    for (ui::Text* slot : Slots(wheel))
        if (slot) slot->SetText("");
    Count(wheel) = 0;
    Typed(wheel).clear();
    DisablePlay();
    Click();
}

// A move to the right selects the shorter wheel: from index 2 it leads to 1. At either end the
// call does nothing. wheelCount changes at once, but wheels and the label follow when the
// animation completes.
void CustomGridUI::SlideDifficulty(bool isRight) {
    if ((isRight && wheelCount == 0) || (!isRight && wheelCount == 3)) return;
    isSwiping = true;
    wheelCount += isRight ? -1 : 1;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayMilestone("Scroll");
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    for (int i = 0; i < 4; ++i) {
        ui::Image* wheel = Wheel(i);
        if (!wheel) continue;
        const WheelPlace place = PlaceOf(i, wheelCount);
        auto* t = wheel->transform();
        // The tweens are joined, so all wheels fade, scale, move and turn together within the same
        // half second.
        sequence.Join(ui::UITweens::Fade(wheel, place.alpha, 0.5f));
        sequence.Join(Tweens::Scale(t, place.alpha, 0.5f));
        sequence.Join(Tweens::LocalMove(t, place.at, 0.5f));
        sequence.Join(Tweens::LocalRotate(t, place.rotation, 0.5f));
        for (ui::Text* slot : Slots(i))
            if (slot) sequence.Join(ui::UITweens::Fade(slot, place.alpha, 0.5f));
    }
    sequence.OnComplete([this] {
        SetupLayout(wheelCount);
        isSwiping = false;
    });
}

void CustomGridUI::Update() {
    // Gestures are ignored during a slide, so a second swipe can't start from wheels still in
    // motion.
    if (isSwiping) return;
    if (ui::Input::touchCount() > 0) {
        const ui::Touch touch = ui::Input::GetTouch(0);
        if (touch.phase == ui::TouchPhase::Began) {
            tapRequested = isDragging = true;
            startTouch = touch.position;
        } else if (touch.phase == ui::TouchPhase::Ended || touch.phase == ui::TouchPhase::Canceled) {
            isDragging = false;
            startTouch = swipeDelta = {};
        }
    }
    swipeDelta = isDragging ? daily_parts::DragFrom(startTouch) : engine::Vector2{};
    // Compares squares to spare a root. A drag of (80, 70) gives 11,300 and counts as a swipe;
    // (60, 70) gives 8,500 and doesn't.
    if (swipeDelta.x * swipeDelta.x + swipeDelta.y * swipeDelta.y <= 100.0f * 100.0f) return;
    tapRequested = false;
    if (startTouch.y < screenHeight) return;  // a gesture of the lower half: the keyboard's
    // A mostly vertical drag slides nothing but is still used up below.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) SlideDifficulty(swipeDelta.x > 0);
    // Ending the drag here limits one gesture to one wheel; the next needs a new touch.
    isDragging = false;
    startTouch = swipeDelta = {};
}

// Picks how many words to ask for, both bounds included: five letters give 5, 6 or 7. Other
// lengths give 0. The generator is seeded once and kept between calls.
int CustomGridUI::GetWordCount(const std::string& input) {
    int low = 0, high = 0;
    switch (input.size()) {
        case 5: low = 5, high = 7; break;
        case 6: low = 7, high = 9; break;
        case 7: low = 7, high = 11; break;
        case 8: low = 8, high = 13; break;
        default: return 0;
    }
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The minimum lies below what GetWordCount asks for, so a somewhat smaller answer is accepted:
// eight letters ask for 8 to 13 words and pass with 6.
bool CustomGridUI::CanPlayTheReceivedGrid(int wordsCount, int charactersCount) {
    int minimum = 0;
    switch (charactersCount) {
        case 5: minimum = 4; break;
        case 6: case 7: minimum = 5; break;
        case 8: minimum = 6; break;
        default: break;
    }
    return wordsCount >= minimum;
}

void CustomGridUI::PlayButtonOnClick(std::string choosenLetters) { StartRoutine(CanBuildTheChallenge(std::move(choosenLetters))); }

// Takes the letters by value, so the routine owns them while it waits and later changes to the
// wheel don't reach it.
engine::Routine CustomGridUI::CanBuildTheChallenge(std::string input) {
    const int n = GetWordCount(input);
    auto& services = GamePlatform::Get();
    platform::HttpRequest request;
    request.url = services.settings().string(platform::setting::level_generator_host) + "/api/levels";
    request.query = {{"gameMode", "self-challenge"}, {"characters", crossword::ToLower(input)}, {"wordCount", std::to_string(n)}};
    // The token is a setting; the client logs neither headers nor queries.
    request.headers = {{"Authorization", "Bearer " + services.settings().string(platform::setting::level_generator_token)}};
    request.max_body_bytes = kMaxCustomGirdBytes;
    ++requestsSent;
    // The routine is suspended here until the answer arrives; ExitOnClick can end it during the
    // wait.
    platform::HttpResponse response = co_await services.http().send(std::move(request));
    // Failures to reach the host open the no-internet popup, the remaining ones the cannot-build
    // popup.
    switch (response.failure) {
        case platform::HttpFailure::None: break;
        case platform::HttpFailure::Offline:
        case platform::HttpFailure::Connect:
        case platform::HttpFailure::Timeout:
        case platform::HttpFailure::Transport:
            engine::Log::warning("custom challenge: no connection to the level generator (" +
                                 std::string(platform::to_string(response.failure)) + ")");
            NoInternetConnection();
            co_return;
        default:
            // An answer too large to be a grid, or a host setting that is no URL.
            engine::Log::warning("custom challenge: unusable answer (" + std::string(platform::to_string(response.failure)) + ")");
            UnableToBuildChallenge();
            co_return;
    }
    if (response.http_error()) {
        engine::Log::warning("custom challenge: the level generator answered status " + std::to_string(response.status));
        UnableToBuildChallenge();
        co_return;
    }
    auto grid = ReadCustomGird(response.body);
    // One text carries either refusal: the reader's message for a body it couldn't read, otherwise
    // the result of the play check. Empty lets the answer through.
    std::string refusal = grid ? CustomGirdPlayError(*grid) : grid.error().message;
    if (!refusal.empty()) {
        // A board cannot show it: the player hears that no challenge could be built.
        engine::Log::warning("custom challenge: the answer is not a playable grid: " + refusal);
        UnableToBuildChallenge();
        co_return;
    }
    if (!CanPlayTheReceivedGrid(grid->wordCount, static_cast<int>(input.size()))) {
        UnableToBuildChallenge();
        co_return;
    }
    Accept(*grid, static_cast<int>(input.size()));
}

void CustomGridUI::Accept(const CustomGird& grid, int letters) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    // The custom timer's limit follows the match-length rule of the letters chosen here.
    gm->OnlineLevelLettersCount = letters;
    // The pointer leads to the grid held by CanBuildTheChallenge, which is gone once that routine
    // ends.
    gm->LoadLevel(0, GameMode::CustomBuilt, &grid);
}

// Fades the layer in, then scales its first child up as the panel. The back button loses its
// listeners at the start and gets hide only at the end, so a press during the opening does
// nothing.
void CustomGridUI::ShowPopup(ui::Image* layer, ui::Button* back, void (CustomGridUI::*hide)()) {
    if (!layer) return;
    layer->gameObject()->SetActive(true);
    if (back) back->onClick().RemoveAllListeners();
    auto* panel = layer->transform()->childCount() > 0 ? layer->transform()->GetChild(0) : nullptr;
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.Append(ui::UITweens::Fade(layer, 0.75f, 0.1f));
    if (panel) sequence.Append(Tweens::Scale(panel, 1, 0.1f));
    engine::Ref<ui::Button> button(back);
    sequence.OnComplete([this, button, hide] {
        if (button) button->onClick().AddListener(this, hide);
    });
}

// Runs the opening in reverse, panel first. The layer is deactivated only after the fade, and the
// wheel is then emptied for a new try.
void CustomGridUI::HidePopup(ui::Image* layer) {
    if (!layer) return;
    auto* panel = layer->transform()->childCount() > 0 ? layer->transform()->GetChild(0) : nullptr;
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (panel) sequence.Append(Tweens::Scale(panel, 0, 0.1f));
    sequence.Append(ui::UITweens::Fade(layer, 0, 0.1f));
    engine::Ref<ui::Image> held(layer);
    sequence.OnComplete([this, held] {
        if (held) held->gameObject()->SetActive(false);
        EraseAllLetters();
    });
}

void CustomGridUI::NoInternetConnection() { ShowPopup(NoNet.get(), BackNoNet.get(), &CustomGridUI::HideNoNotConnection); }
void CustomGridUI::UnableToBuildChallenge() {
    ShowPopup(CanNotBuildGridBG.get(), BackUnAble.get(), &CustomGridUI::HideCanNotBuildACustomChallenge);
}
void CustomGridUI::HideNoNotConnection() { HidePopup(NoNet.get()); }
void CustomGridUI::HideCanNotBuildACustomChallenge() { HidePopup(CanNotBuildGridBG.get()); }

// An open popup is closed before the builder itself, with the no-internet one tested first.
void CustomGridUI::BackKey() {
    if (NoNet && NoNet->gameObject()->activeInHierarchy()) return HideNoNotConnection();
    if (CanNotBuildGridBG && CanNotBuildGridBG->gameObject()->activeInHierarchy()) return HideCanNotBuildACustomChallenge();
    ExitOnClick();
}

void CustomGridUI::ExitOnClick() {
    Show(WheelsParent, false);
    // Remembered before the move, since the bar is put back at x = 0 with its own height.
    const float top_y = TopBarImg ? TopBarImg->transform()->localPosition().y : 0;
    Click();
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (TopBarImg) sequence.Join(Tweens::LocalMoveX(TopBarImg->transform(), -1920, 0.25f));
    sequence.Join(Tweens::LocalMoveX(transform(), -1920, 0.25f));
    sequence.OnComplete([this, top_y] {
        Show(WheelsParent, true);
        if (TopBarImg) {
            TopBarImg->gameObject()->SetActive(false);
            TopBarImg->transform()->SetLocalPosition({0, top_y, 0});
        }
        // The panel returns to its origin before it is deactivated, so the next opening doesn't
        // begin off to the left.
        transform()->SetLocalPosition({0, 0, 0});
        Show(NavBar, true);
        Show(TopBar, true);
        Show(BackParent, false);
        Show(Settings, true);
        if (Swiper) Swiper->gameObject()->SetActive(true);
        Show(CoinsPurple, true);
        StopAllRoutines();  // a pending request ends here: no popup, no hand-over
        // Comes last, after the home screen's parts are shown again; disabling the panel runs
        // OnDisable, which clears the selected wheel.
        gameObject()->SetActive(false);
    });
}

void CustomGridUI::RefreshTheCoinsText() {
    auto gm = GameManagerScript::Instance;
    if (BlueCoinsTxt && gm) BlueCoinsTxt->SetText(std::to_string(gm->coinsCount) + "$");
}

void CustomGridUI::FillTexts() {
    SetLocalizedText(BackTxt, "Back");
    SetLocalizedText(RetryUp, "UnAvailableAdMsg1");
    SetLocalizedText(RetryMsg, "RetryMsg");
    SetLocalizedText(RetryDown, "RetryDown");
    SetLocalizedText(PlayBtnTxt, "Play");
    SetLocalizedText(BackTxtNoNet, "Back");
    SetLocalizedText(NoNetUp, "NoNetMsg1");
    SetLocalizedText(NoNetMsg, "NoNetMsg2");
}

}  // namespace quabon
