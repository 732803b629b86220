#pragma once

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"

namespace quabon {

// The cloud services of this run, as game code reaches them. The program sets the local ones (and
// tests their doubles) before the first scene loads; they outlive every scene. Null when unset.
class CloudServices {
public:
    static void Set(services::CloudAuth* auth, services::CloudDatabase* database) {
        auth_ = auth;
        database_ = database;
    }
    static services::CloudAuth* Auth() { return auth_; }
    static services::CloudDatabase* Database() { return database_; }

private:
    static inline services::CloudAuth* auth_ = nullptr;
    static inline services::CloudDatabase* database_ = nullptr;
};

}  // namespace quabon
