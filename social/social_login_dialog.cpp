/*
 * Runs a log-in form whose outcome goes to a single stored callback. That callback also marks the
 * dialog as open: Show sets it, the button handlers do nothing without it, and Finish clears it. A
 * log-in attempt locks both buttons until the network answers; a failure unlocks them for another
 * try, while success and cancelling both end in Finish. The builder creates the whole form under
 * the canvas, wires it and leaves it hidden until Show.
 */
#include "social/social_login_dialog.h"

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "social/cloud_services.h"
#include "social/popup_parts.h"

namespace quabon {
namespace {

constexpr int kNameLimit = 64;
constexpr int kPasswordLimit = 128;

// The box carries both the background image and the input field, while the typed text is drawn by
// a child label, which the field must be given as its textComponent.
engine::Ref<ui::InputField> Field(engine::GameObject& panel, const char* name, engine::Vector2 position) {
    auto box = popup_parts::Child(panel, name, position, {1100, 170});
    box->AddComponent<ui::Image>()->SetColor({0.95f, 0.95f, 1.f, 1});
    auto field = box->AddComponent<ui::InputField>();
    auto text = popup_parts::Label(*box, "Text", "", {0, 0}, 70);
    text->SetColor({0.1f, 0.08f, 0.2f, 1});
    text->transform()->SetSizeDelta({1040, 150});
    field->textComponent = text;
    return field;
}

engine::Ref<ui::Button> Button(engine::GameObject& panel, const char* name, engine::Vector2 position, engine::Color color) {
    auto go = popup_parts::Child(panel, name, position, {580, 180});
    go->AddComponent<ui::Image>()->SetColor(color);
    return go->AddComponent<ui::Button>();
}

}  // namespace

// The callback must not be empty: an empty one would leave IsOpen false and both buttons without
// effect. SetBusy(false) is needed because a successful log-in closes the dialog with its buttons
// still locked.
void SocialLoginDialog::Show(Done done) {
    if (done_) return;
    done_ = std::move(done);
    FillTexts();
    if (NameField) NameField->SetText("");
    if (PasswordField) PasswordField->SetText("");
    if (Message) Message->SetText("");
    SetBusy(false);
    popup_parts::Open(Layer, Panel);
}

void SocialLoginDialog::FillTexts() {
    SetLocalizedText(Title, "SocialLoginTitle");
    SetLocalizedText(NameLabel, "SocialLoginName");
    SetLocalizedText(PasswordLabel, "SocialLoginPassword");
    SetLocalizedText(LogInText, "SocialLoginButton");
    SetLocalizedText(CancelText, "SocialLoginCancel");
}

// Cancel is locked too, so the player cannot close the dialog while a log-in is under way.
void SocialLoginDialog::SetBusy(bool busy) {
    if (LogInButton) LogInButton->SetInteractable(!busy);
    if (CancelButton) CancelButton->SetInteractable(!busy);
}

void SocialLoginDialog::LogInOnClick() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    services::SocialNetwork* network = CloudServices::Social();
    if (!done_ || !network || !NameField || !PasswordField) return;
    // An empty field is reported without asking the network, and the buttons stay usable.
    if (NameField->text().empty() || PasswordField->text().empty()) {
        SetLocalizedText(Message, "SocialLoginMissing");
        return;
    }
    SetBusy(true);
    if (Message) Message->SetText("");
    engine::Ref<SocialLoginDialog> self(this);
    network->log_in(NameField->text(), PasswordField->text())
        ->then([self](const platform::Result<services::SocialNetwork::AccessToken>& token) {
            // The answer comes later, when the dialog may be gone or already finished, so both are
            // checked before anything is touched.
            if (!self || !self->done_) return;
            if (!token) {
                // The player corrects the name or the password, or cancels.
                self->SetBusy(false);
                // The wrong-password text depends on this exact error message; every other error
                // is shown as a connection problem.
                SetLocalizedText(self->Message, token.error().message == "wrong name or password" ? "SocialLoginWrong"
                                                                                                  : "SocialLoginNoConnection");
                return;
            }
            // The token is not handed on; the callback gets a default result.
            self->Finish({});
        });
}

void SocialLoginDialog::CancelOnClick() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    if (!done_) return;
    FacebookManagerScript::LoginResult cancelled;
    cancelled.cancelled = true;
    Finish(cancelled);
}

// The callback is taken out and done_ cleared before it is called, so it cannot run twice, and it
// finds the dialog closed and may call Show again. The explicit nullptr matters because a
// moved-from std::function is not guaranteed to be empty.
void SocialLoginDialog::Finish(const FacebookManagerScript::LoginResult& result) {
    Done done = std::move(done_);
    done_ = nullptr;
    // The typed password is not kept once the dialog closes.
    if (PasswordField) PasswordField->SetText("");
    popup_parts::Close(Layer, Panel);
    if (done) done(result);
}

// The component sits on the layer's object, so switching that object off at the end hides the
// whole dialog. The English captions given here are replaced by FillTexts before anything is
// shown.
void BuildSocialLoginDialog(FacebookManagerScript& manager, engine::GameObject& canvas) {
    using namespace popup_parts;
    auto layer = DarkLayer(canvas, "SocialLoginLayer");
    auto panel = Panel(*layer->gameObject(), "SocialLoginPopUp", {1400, 1500});
    auto dialog = layer->gameObject()->AddComponent<SocialLoginDialog>();
    dialog->Layer = layer;
    dialog->Panel = panel;
    dialog->Title = Label(*panel, "Title", "Log in with Facebook", {0, 580}, 80);
    dialog->Title->transform()->SetSizeDelta({1340, 220});
    dialog->NameLabel = Label(*panel, "NameLabel", "Name", {0, 380}, 60);
    dialog->NameField = Field(*panel, "NameField", {0, 240});
    dialog->NameField->SetCharacterLimit(kNameLimit);
    dialog->PasswordLabel = Label(*panel, "PasswordLabel", "Password", {0, 60}, 60);
    dialog->PasswordField = Field(*panel, "PasswordField", {0, -80});
    dialog->PasswordField->SetCharacterLimit(kPasswordLimit);
    dialog->PasswordField->hideText = true;
    dialog->Message = Label(*panel, "Message", "", {0, -260}, 55);
    dialog->Message->SetColor({1.f, 0.55f, 0.5f, 1});
    // The button centres are 640 apart and each button is 580 wide, which leaves a gap of 60.
    dialog->LogInButton = Button(*panel, "LogIn", {320, -520}, {0.2f, 0.45f, 0.85f, 1});
    dialog->LogInText = Label(*dialog->LogInButton->gameObject(), "Text", "Log in", {0, 0}, 62);
    dialog->CancelButton = Button(*panel, "Cancel", {-320, -520}, {0.55f, 0.2f, 0.3f, 1});
    dialog->CancelText = Label(*dialog->CancelButton->gameObject(), "Text", "Cancel", {0, 0}, 62);
    for (const auto& label : {dialog->LogInText, dialog->CancelText}) label->transform()->SetSizeDelta({560, 170});
    dialog->LogInButton->onClick().AddListener(dialog.get(), &SocialLoginDialog::LogInOnClick);
    dialog->CancelButton->onClick().AddListener(dialog.get(), &SocialLoginDialog::CancelOnClick);
    manager.LoginDialog = dialog;
    dialog->FillTexts();  // bound to their keys, so a change of language reaches them while hidden
    layer->gameObject()->SetActive(false);
}

}  // namespace quabon
