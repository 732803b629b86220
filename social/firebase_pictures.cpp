// Player pictures in the cloud file store: the own picture uploaded at "Image/" + the player's id,
// other players' pictures downloaded into picture slots and kept for the run.
#include <memory>

#include "app/game_manager_script.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "platform/image/image.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

std::string PicturePath(const std::string& id) { return "Image/" + id; }

void ShowInSlot(const ui::Sprite& sprite, const engine::Ref<ui::Image>& img, const engine::Ref<ui::Image>& mask,
                const engine::Ref<ui::Image>& hemlet) {
    if (mask) mask->gameObject()->SetActive(true);
    if (hemlet) hemlet->gameObject()->SetActive(false);
    if (img) img->SetSprite(sprite);
}

}  // namespace

void FirebaseScript::UploadUserImage(const platform::Bytes& image) {
    services::CloudFileStore* files = CloudServices::Files();
    if (!files || FirebaseID.empty()) return;  // as after a failed upload: ImageURL stays
    std::string id = FirebaseID;
    files->put_bytes(PicturePath(id), std::string(image.begin(), image.end()))
        ->then([id](const platform::Status& stored) {
            if (!stored) {
                engine::Log::warning("the player's picture was not uploaded: " + stored.error().message);
                return;
            }
            auto game = GameManagerScript::Instance;
            if (!game) return;
            game->ImageURL = id;
            game->SaveDataLocally();
        });
}

void FirebaseScript::GetUserImage(const std::string& uri, const std::string& id, engine::Ref<ui::Image> img,
                                  engine::Ref<ui::Image> mask, engine::Ref<ui::Image> hemlet) {
    if (auto cached = UsersSprites.find(uri); cached != UsersSprites.end()) {
        ShowInSlot(cached->second, img, mask, hemlet);
        return;
    }
    DownloadUserImage(uri, id, std::move(img), std::move(mask), std::move(hemlet));
}

void FirebaseScript::DownloadUserImage(const std::string& UID, const std::string& currentID, engine::Ref<ui::Image> img,
                                       engine::Ref<ui::Image> mask, engine::Ref<ui::Image> hemlet) {
    services::CloudFileStore* files = CloudServices::Files();
    if (!files) return;
    engine::Ref<FirebaseScript> self(this);
    // An empty reference names no picture; the store refuses the path and the helmet stays.
    files->get_bytes(PicturePath(UID), MaxPictureBytes)
        ->then([self, currentID, img, mask, hemlet](const platform::Result<std::string>& bytes) {
            if (!self || !bytes) return;  // only successes are cached: the next showing tries again
            platform::Bytes data(bytes->begin(), bytes->end());
            auto image = platform::decode_image(data);
            if (!image) {
                engine::Log::warning("a player's picture could not be decoded: " + image.error().message);
                return;
            }
            auto texture = std::make_shared<const platform::Image>(std::move(*image));
            std::string name = "Runtime/UserPicture/" + currentID;
            engine::Resources::Register<platform::Sprite>(
                name, std::make_shared<const platform::Sprite>(platform::make_sprite(texture, 0, 0)));
            ui::Sprite sprite(name);
            ShowInSlot(sprite, img, mask, hemlet);
            // The newer picture replaces a cached one for the same player.
            self->UsersSprites[currentID] = sprite;
        });
}

}  // namespace quabon
