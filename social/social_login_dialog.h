#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "social/facebook_manager_script.h"

namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui

namespace quabon {

// The social network's log-in, drawn by the game: a name and a password, "Log in" and "Cancel".
// A wrong password keeps the dialog open with a message; the answer goes to the callback once, when
// the dialog closes.
class SocialLoginDialog : public engine::Behaviour {
public:
    using Done = std::function<void(const FacebookManagerScript::LoginResult&)>;

    engine::Ref<ui::Image> Layer;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<ui::InputField> NameField;
    engine::Ref<ui::InputField> PasswordField;
    engine::Ref<ui::Button> LogInButton;
    engine::Ref<ui::Button> CancelButton;
    engine::Ref<ui::Text> Title, NameLabel, PasswordLabel, LogInText, CancelText, Message;

    // Opens the dialog with empty fields; a dialog already open keeps its first callback.
    void Show(Done done);
    bool IsOpen() const { return done_ != nullptr; }
    void LogInOnClick();
    void CancelOnClick();
    // The fixed texts by their keys, bound to them.
    void FillTexts();

private:
    void Finish(const FacebookManagerScript::LoginResult& result);
    void SetBusy(bool busy);
    Done done_;
};

// Builds the dialog under the canvas, hidden, and gives it to the manager.
void BuildSocialLoginDialog(FacebookManagerScript& manager, engine::GameObject& canvas);

}  // namespace quabon
