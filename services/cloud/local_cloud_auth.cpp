/*
 * Keeps cloud accounts in the secure store instead of on a server. The signed-in user is a uid and
 * an anonymous flag, and it is the stored uid that makes current_user report somebody. A
 * credential has one key holding the uid that owns it, written by linking and looked up when
 * signing in, and another that marks its reward as paid. Calls do their work at once and give the
 * answer through the queue; those that stand for network calls check reachability before touching
 * the store.
 */
#include "services/cloud/local_cloud_auth.h"

#include <random>

#include "services/later_frame.h"

namespace services {
namespace {

constexpr std::string_view uid_key = "cloud_auth.uid";
constexpr std::string_view anonymous_key = "cloud_auth.anonymous";

// The value under this key is the uid of the owning account. Provider and token are both part of
// it, so equal tokens from two providers stay apart.
std::string credential_key(const SocialCredential& credential) {
    return "cloud_auth.credential." + credential.provider + ":" + credential.access_token;
}

std::string reward_key(const SocialCredential& credential) {
    return "cloud_auth.connect_reward." + credential.provider + ":" + credential.access_token;
}

bool usable(const SocialCredential& credential) {
    return !credential.provider.empty() && !credential.access_token.empty();
}

platform::Error offline_error() { return platform::Error{"the cloud cannot be reached: the device is offline"}; }

}  // namespace

LocalCloudAuth::LocalCloudAuth(platform::SecureStore& store, platform::NetworkStatus& network,
                               engine::MainThreadQueue& queue)
    : store_(store), network_(network), queue_(queue) {}

std::string LocalCloudAuth::new_user_id() {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // Both bounds are inclusive, so the last index for the 62 characters is 61.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string id(28, 'A');
    for (char& c : id) c = alphabet[pick(device)];
    return id;
}

engine::AsyncResultPtr<DependencyStatus> LocalCloudAuth::check_and_fix_dependencies() {
    // Everything the local services need is linked in.
    return answered_later(queue_, DependencyStatus::Available);
}

// An empty uid counts as signed out. A uid without a stored flag counts as anonymous, since the
// missing value is read as "1".
std::optional<CloudUser> LocalCloudAuth::current_user() const {
    auto uid = store_.get(uid_key);
    if (!uid || uid->empty()) return std::nullopt;
    return CloudUser{*uid, store_.get(anonymous_key).value_or("1") == "1"};
}

engine::AsyncResultPtr<platform::Result<CloudUser>> LocalCloudAuth::sign_in_anonymously() {
    using Answer = platform::Result<CloudUser>;
    if (!network_.reachable()) return answered_later<Answer>(queue_, offline_error());
    CloudUser user{new_user_id(), true};
    // The flag is written before the uid, so a new user does not become visible with the flag of
    // the one before. If either write fails, the uid is removed rather than leaving a half-saved
    // sign-in.
    platform::Status saved = store_.set(anonymous_key, "1");
    if (saved) saved = store_.set(uid_key, user.uid);
    if (!saved) {
        (void)store_.remove(uid_key);
        return answered_later<Answer>(queue_, platform::Error{"the signed-in user could not be kept: " + saved.error().message});
    }
    return answered_later<Answer>(queue_, user);
}

engine::AsyncResultPtr<platform::Status> LocalCloudAuth::delete_user() {
    using Answer = platform::Status;
    if (!network_.reachable()) return answered_later<Answer>(queue_, offline_error());
    if (!current_user()) return answered_later<Answer>(queue_, platform::Error{"no user is signed in"});
    // The uid goes first: once it is gone nobody is signed in, even if removing the flag then
    // fails.
    platform::Status removed = store_.remove(uid_key);
    if (removed) removed = store_.remove(anonymous_key);
    return answered_later<Answer>(queue_, removed);
}

engine::AsyncResultPtr<LinkResult> LocalCloudAuth::link_with_credential(const SocialCredential& credential) {
    if (!network_.reachable()) return answered_later(queue_, LinkResult{LinkOutcome::Failed, offline_error().message});
    auto user = current_user();
    if (!user) return answered_later(queue_, LinkResult{LinkOutcome::Failed, "no user is signed in"});
    if (!usable(credential)) return answered_later(queue_, LinkResult{LinkOutcome::Failed, "the credential is empty"});
    auto owner = store_.get(credential_key(credential));
    // Only another account's uid is a conflict; linking a credential the user already owns goes
    // through and succeeds again.
    if (owner && *owner != user->uid)
        return answered_later(queue_, LinkResult{LinkOutcome::CredentialInUse, "the credential belongs to another account"});
    platform::Status saved = store_.set(credential_key(credential), user->uid);
    // Linking keeps the uid and only clears the flag, so the anonymous account becomes a permanent
    // one with the same id.
    if (saved) saved = store_.set(anonymous_key, "0");
    if (!saved) return answered_later(queue_, LinkResult{LinkOutcome::Failed, saved.error().message});
    return answered_later(queue_, LinkResult{LinkOutcome::Linked, ""});
}

engine::AsyncResultPtr<platform::Result<CloudUser>> LocalCloudAuth::sign_in_with_credential(
    const SocialCredential& credential) {
    using Answer = platform::Result<CloudUser>;
    if (!network_.reachable()) return answered_later<Answer>(queue_, offline_error());
    if (!usable(credential)) return answered_later<Answer>(queue_, platform::Error{"the credential is empty"});
    auto owner = store_.get(credential_key(credential));
    // A known credential brings back its account's uid; an unknown one gets a new uid, which the
    // next line ties to it, so signing in twice with the same credential gives the same user.
    CloudUser user{owner && !owner->empty() ? *owner : new_user_id(), false};
    platform::Status saved = store_.set(credential_key(credential), user.uid);
    if (saved) saved = store_.set(anonymous_key, "0");
    if (saved) saved = store_.set(uid_key, user.uid);
    if (!saved) return answered_later<Answer>(queue_, platform::Error{"the signed-in user could not be kept: " + saved.error().message});
    return answered_later<Answer>(queue_, user);
}

engine::AsyncResultPtr<platform::Result<bool>> LocalCloudAuth::claim_connect_reward(const SocialCredential& credential) {
    using Answer = platform::Result<bool>;
    if (!network_.reachable()) return answered_later<Answer>(queue_, offline_error());
    auto user = current_user();
    if (!user) return answered_later<Answer>(queue_, platform::Error{"no user is signed in"});
    // A credential without an owner gives an empty optional, which never equals a uid, so it is
    // refused here as well.
    if (!usable(credential) || store_.get(credential_key(credential)) != user->uid)
        return answered_later<Answer>(queue_, platform::Error{"the account is not linked with that credential"});
    // False means the reward was already claimed; the mark counts by being there, whatever its
    // value.
    if (store_.get(reward_key(credential))) return answered_later<Answer>(queue_, Answer(false));
    // The mark is stored before true is answered, so a reward is not granted when the store could
    // not record it.
    if (auto saved = store_.set(reward_key(credential), "1"); !saved) return answered_later<Answer>(queue_, Answer(saved.error()));
    return answered_later<Answer>(queue_, Answer(true));
}

}  // namespace services
