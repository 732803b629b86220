/*
 * Builds the remaining objects of the look-up popup and hands references to them to the popup, the
 * language chooser, the dictionary client and the translator. Small helpers make a rectangle,
 * picture, text or button, and the two public builders combine them; CompleteLookUpPopup calls
 * BuildLanguagesPanel for the chooser. The popup's POPUP panel must be set beforehand, while its
 * strip and its two main texts may be null and are then skipped. Parts that belong to one state of
 * the popup, such as the loader or the prompt, are left inactive.
 */
#include "lookup/look_up_builder.h"

#include "app/app_language.h"
#include "app/game_platform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lookup/dictionary_manager.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/google_cloud_translation.h"
#include "lookup/language_table.h"
#include "lookup/translation_script.h"
#include "platform/text/arabic_shaper.h"

namespace quabon {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

// The last byte is the alpha. At 0 the prompt and the caption start fully transparent, so
// activating their objects is not enough to make them visible.
const Color kPromptText = Color::FromBytes(255, 237, 220, 0);
const Color kPromptCaption = Color::FromBytes(46, 20, 84, 0);  // dark on the yellow button

// Parents first and places second, so `at` and `size` are set relative to the new parent.
Ref<GameObject> MakeRect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    return go;
}

// Anchors on the parent's opposite corners with a zero size delta make the rectangle match its
// parent, also after the parent is resized.
void Stretch(Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

// Takes no touches unless `hit` is set, so a decoration does not block a button beneath it.
Ref<ui::Image> AddImage(GameObject& go, const std::string& sprite, bool hit = false, Color color = Color::white()) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(hit);
    image->SetColor(color);
    return image;
}

// The text gets a child object of its own, stretched over the parent. It takes no touches, so a
// press on a label reaches the button behind it.
Ref<ui::Text> AddText(Transform* parent, const std::string& name, const std::string& text, float size, Color color,
                      ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter, bool bold = true) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    Stretch(go->transform());
    auto t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetFontStyle(bold ? ui::FontStyle::Bold : ui::FontStyle::Normal);
    t->SetAlignment(anchor);
    t->SetRaycastTarget(false);
    return t;
}

// A text of a localisation key, bound to it.
Ref<ui::Text> AddKeyedText(Transform* parent, const std::string& name, std::string_view key, float size, Color color) {
    auto text = AddText(parent, name, "", size, color);
    text->SetShrinkToFit(true);  // a longer translation stays on its tab or in its panel
    SetLocalizedText(text, key);
    return text;
}

// The picture is both the touch area and the button's target graphic. A caller that later changes
// its sprite or colour receives it through `image`.
Ref<ui::Button> MakeButton(Transform* parent, const std::string& name, const std::string& sprite, Vector2 at, Vector2 size,
                           Ref<ui::Image>* image = nullptr) {
    auto go = MakeRect(name, parent, at, size);
    auto picture = AddImage(*go, sprite, true);
    if (image) *image = picture;
    auto button = go->AddComponent<ui::Button>();
    button->targetGraphic = picture.get();
    return button;
}

// The chooser's label of a language: its localisation key where the tables have one, else its
// English name.
void FillLanguageLabel(const Ref<ui::Text>& text, std::string_view name) {
    // Pairs a table name with its localisation key. The two differ for Dutch ("Dutuch") and
    // Portuguese ("Portugese"), so a key cannot be derived from the name.
    static const std::pair<std::string_view, std::string_view> kKeys[] = {
        {"Turkish", "Turkish"}, {"Thai", "Thai"},       {"Dutch", "Dutuch"},    {"French", "French"},
        {"Indonesian", "Indonesian"}, {"German", "German"}, {"Russian", "Russian"}, {"Italian", "Italian"},
        {"Hindi", "Hindi"},     {"Portuguese", "Portugese"}, {"Polish", "Polish"}, {"Spanish", "Spanish"},
        {"Arabic", "Arabic"}};
    for (const auto& [language, key] : kKeys)
        if (language == name) return SetLocalizedText(text, key);
    // "Greek", for example, has no pair, so its button reads "Greek" whatever the game's language
    // is.
    text->SetText(std::string(name));
}

}  // namespace

Ref<TranslationScript> BuildLanguagesPanel(Transform* parent, bool isMain) {
    auto root = MakeRect("LanguagesPanel", parent, {0, 0}, {0, 0});
    Stretch(root->transform());
    // With its own canvas and overridden sorting, the chooser is drawn by this order and not by
    // its place in the hierarchy.
    auto sorting = root->AddComponent<ui::Canvas>();
    sorting->SetOverrideSorting(true);
    sorting->SetSortingOrder(30);
    // The dark backdrop takes touches, so a press beside the panel does not reach what lies behind
    // the chooser.
    AddImage(*root, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0.85f});
    auto chooser = root->AddComponent<TranslationScript>();
    chooser->isMain = isMain;
    auto bg = MakeRect("BG", root->transform(), {0, 0}, {1800, 3000});
    AddImage(*bg, "Popup", true);
    chooser->BG = bg;
    AddKeyedText(MakeRect("Title", bg->transform(), {0, 1330}, {1600, 200})->transform(), "Text", "TranslatorTitle", 120,
                 Color::FromBytes(255, 215, 80));
    auto list = MakeRect("Languages", bg->transform(), {0, -80}, {1700, 2500});
    auto grid = list->AddComponent<ui::GridLayoutGroup>();
    // Three cells and two gaps take 3 × 540 + 2 × 20 = 1660 of the list's 1700 width, and a fourth
    // would not fit. The 33 languages therefore fill 11 rows, which need 11 × 200 + 10 × 27 = 2470
    // of the 2500 height. A longer table needs smaller cells or a taller list.
    grid->cellSize = {540, 200};
    grid->spacing = {20, 27};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    for (const auto& language : kTranslationLanguages) {
        std::string name(language.name);
        auto button = MakeButton(list->transform(), name, "PurpleBtn", {0, 0}, {540, 200});
        // Button and text objects both carry the English name, even where the visible label is
        // localised. TranslationScript finds the current button by the first and the code to store
        // by the second, so renaming either breaks the choice.
        auto text = AddText(button->transform(), name, "", 100, Color::white());
        FillLanguageLabel(text, name);
        text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        chooser->Languages.push_back(button);
    }
    chooser->backBtn = MakeButton(bg->transform(), "Back", "Back", {-720, 1330}, {200, 200});
    // Hidden in two ways, by zero scale and by being inactive, the same state in which closing
    // leaves it. Opening has to undo both.
    root->transform()->SetLocalScale({0, 0, 0});
    root->SetActive(false);
    return chooser;
}

LookUpObjects CompleteLookUpPopup(DictionaryTranslationPopUI& popup, Transform* canvas) {
    LookUpObjects o;
    Transform* panel = popup.POPUP.get();
    // The strip, laid out by its group and sized by the popup to the found words, scrolls sideways
    // inside a view that clips it.
    if (popup.wordsParent) {
        Transform* strip = popup.wordsParent->transform();
        // Clear of the close button at the panel's top right corner.
        auto view = MakeRect("WordsView", panel, strip->anchoredPosition(), {1340, 180});
        view->AddComponent<ui::RectMask2D>();
        // A clear picture shows nothing but takes touches, so a drag that starts between two words
        // can still scroll the strip.
        AddImage(*view, "", true, Color::clear());
        // The view has already taken over the strip's old position, so the strip itself moves to
        // the view's origin below.
        strip->SetParent(view->transform(), false);
        // Anchored and pivoted at the middle of its left edge, the strip grows to the right, and
        // its first word stays at the view's left side.
        strip->SetAnchorMin({0, 0.5f});
        strip->SetAnchorMax({0, 0.5f});
        strip->SetPivot({0, 0.5f});
        strip->SetAnchoredPosition({0, 0});
        auto scroll = view->AddComponent<ui::ScrollRect>();
        scroll->vertical = false;
        scroll->content = strip;
        popup.wordsParentRect = strip;
    }

    auto tabs = MakeRect("Tabs", panel, {0, 380}, {1500, 170});
    popup.DictionaryBtn = MakeButton(tabs->transform(), "DictionaryTab", "PurpleBtn", {-380, 0}, {700, 160}, &popup.DictionaryImg);
    AddKeyedText(popup.DictionaryBtn->transform(), "Text", "DictionaryBtn", 80, Color::white());
    popup.TranslationBtn = MakeButton(tabs->transform(), "TranslationTab", "DisabledBtn", {380, 0}, {700, 160}, &popup.TranslatorImg);
    AddKeyedText(popup.TranslationBtn->transform(), "Text", "TranslateBtn", 80, Color::white());
    // Replaces the popup's default sprite names with those the tabs were just built with. The
    // dictionary tab starts lit and the translation tab dimmed, in line with the popup's initial
    // IsDictionary of true.
    popup.DictionaryOn = popup.TranslatorOn = "PurpleBtn";
    popup.DictionaryOff = popup.TranslatorOff = "DisabledBtn";

    // Definitions: the text inside a vertical scroll view.
    if (popup.DictionaryText) {
        // The text must already have a parent: that parent becomes the clipped view, and the text
        // itself becomes the content scrolled inside it.
        Ref<GameObject> area = popup.DictionaryText->gameObject()->transform()->parent()->gameObject();
        popup.DictionaryTextObj = area;
        area->transform()->SetAnchoredPosition({0, -300});
        area->transform()->SetSizeDelta({1500, 900});
        area->AddComponent<ui::RectMask2D>();
        AddImage(*area, "", true, Color::clear());
        auto scroll = area->AddComponent<ui::ScrollRect>();
        scroll->horizontal = false;
        Transform* content = popup.DictionaryText->transform();
        // Pinned to the top edge and stretched across the width, the text grows downwards, so a
        // long definition begins at the top. Its starting height of 900 equals the view's.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 900});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        popup.dictionaryScroll = scroll;
        popup.DictionaryText->SetAlignment(ui::TextAnchor::UpperLeft);
        popup.DictionaryText->SetFontStyle(ui::FontStyle::Normal);
        popup.DictionaryText->SetFontSize(60);
        popup.DictionaryText->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
        auto bar = MakeRect("ScrollBar", area->transform(), {760, 0}, {16, 880});
        AddImage(*bar, "ProgressBack");
        popup.scrollBarForDictionary = bar;
    }
    if (popup.TranslatorText) {
        Ref<GameObject> area = popup.TranslatorText->gameObject()->transform()->parent()->gameObject();
        popup.TranslatorTextObj = area;
        // Same place and size as the definitions' area, so switching tabs swaps the two in place.
        // This one starts inactive because the dictionary tab is selected first.
        area->transform()->SetAnchoredPosition({0, -300});
        area->transform()->SetSizeDelta({1500, 900});
        popup.TranslatorText->SetAlignment(ui::TextAnchor::UpperLeft);
        popup.TranslatorText->SetFontStyle(ui::FontStyle::Normal);
        popup.TranslatorText->SetFontSize(66);
        popup.TranslatorText->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
        popup.TranslatorText->SetSupportRichText(false);
        area->SetActive(false);
    }
    auto from = MakeRect("TranslatedFrom", panel, {0, 230}, {1500, 110});
    // The translator writes this label, for example "French Translation", while the popup receives
    // only the holder, to show or hide it.
    auto origin = AddText(from->transform(), "Origin", "", 70, Color::FromBytes(255, 215, 80));
    from->SetActive(false);
    popup.TranslatedFromParent = from;
    // Along the panel's foot, inside its frame, with room for two lines.
    auto note = MakeRect("Note", panel, {0, -625}, {1400, 150});
    AddKeyedText(note->transform(), "Text", "DictionaryNote", 52, Color{1, 1, 1, 0.75f})
        ->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    note->SetActive(false);
    popup.Note = note;

    auto loader = MakeRect("Loader", panel, {0, -250}, {260, 260});
    AddImage(*loader, "Ring");
    // DictionaryLight turns the ring about its z axis, so showing the loader takes no more than
    // activating it.
    loader->AddComponent<DictionaryLight>();
    loader->SetActive(false);
    popup.Loader = loader;

    auto offline = MakeRect("NoInternetAccess", panel, {0, -250}, {1400, 200});
    popup.NoInternetAccess = AddKeyedText(offline->transform(), "Text", "DictionaryNoNet", 72, Color{1, 0.85f, 0.6f, 0});
    // The note shows and hides its text; its holder stays active.
    popup.NoInternetAccess->gameObject()->SetActive(false);

    popup.ChooseLanguageBtn =
        MakeButton(panel, "ChooseLanguageBtn", "YellowBtn", {0, -420}, {1000, 180}, &popup.ChooseLanguageImg);
    // The button opens the chooser, so it reads as the chooser's title.
    popup.ChooseLangageBtnTxt = AddKeyedText(popup.ChooseLanguageBtn->transform(), "Text", "TranslatorTitle", 68, kPromptCaption);
    auto message = MakeRect("SelectLangauageMsg", panel, {0, -120}, {1400, 200});
    popup.SelectLangauageMsg = AddKeyedText(message->transform(), "Text", "DictionarySelect", 72, kPromptText);
    // The picture starts at alpha 0 like its caption, so the two have to be faded in together.
    popup.ChooseLanguageImg->SetColor({1, 1, 1, 0});
    popup.ChooseLanguageBtn->gameObject()->SetActive(false);
    // The prompt shows and hides its text; its holder stays active.
    popup.SelectLangauageMsg->gameObject()->SetActive(false);

    // The board's look-up button: pressed while the popup is open.
    if (auto button = GameObject::Find("DictionaryBtn")) popup.DictionaryButtonImg = button->GetComponent<ui::Image>();

    // Placed under the canvas and not under the panel, so it stretches over the canvas and does
    // not follow the popup's own scale. With `isMain` false, closing it also restores the sorting
    // of its DictionaryBtn canvas, if one is set.
    o.chooser = BuildLanguagesPanel(canvas, false);
    popup.LanguagesPanel = o.chooser->gameObject();
    popup.TranslationScript = o.chooser;

    auto managers = GameObject::Create("WordLookUp");
    o.dictionary = managers->AddComponent<DictionaryManager>();
    o.dictionary->DictionaryText = popup.DictionaryText;
    o.dictionary->dictionaryScroll = popup.dictionaryScroll;
    o.translator = managers->AddComponent<GoogleCloudTranslation>();
    // The translator writes straight into these two texts and checks each for null, so a popup
    // without a translation text can still be completed.
    o.translator->Result = popup.TranslatorText;
    o.translator->Origin = origin;
    popup.TranslatorScript = o.translator;
    return o;
}

}  // namespace quabon
