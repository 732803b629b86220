/*
 * Turns the words and options of one command line into a single action: making an account, joining
 * two accounts as friends, or printing the admin token. The whole line is read and checked first,
 * so a wrong one ends before a folder or database is touched. The two account commands then go
 * through a SocialStore on the data folder's SQLite file, or on PostgreSQL when --database is
 * given. Results go to stdout and refusals to stderr.
 */
#include "server/social_network/social_command.h"

#include <unistd.h>

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "server/auth/auth_store.h"
#include "server/core/data_folder.h"
#include "server/core/server_config.h"
#include "server/core/server_options.h"
#include "server/social_network/social_store.h"
#include "server/store_db/pg_store_db.h"
#include "server/store_db/sqlite_store_db.h"

namespace quabon::server {

int RunSocialCommand(int argc, char** argv) {
    std::vector<std::string> words;
    std::filesystem::path data_dir = DefaultServerDataDir();
    std::filesystem::path picture_file;
    bool password_stdin = false;
    std::string database;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last on the line fails this test and ends up
        // refused below as an unknown option.
        if ((arg == "--data-dir" || arg == "--picture") && i + 1 < argc) {
            (arg == "--data-dir" ? data_dir : picture_file) = argv[++i];
        } else if (arg == "--database" && i + 1 < argc) {
            database = argv[++i];
        } else if (arg == "--password-stdin") {
            password_stdin = true;
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "quabon-server social: unknown option " << arg << "\n" << kServerUsage;
            return 2;
        } else {
            words.push_back(arg);
        }
    }
    // The counts are exact, so a surplus word gives the usage text instead of being ignored.
    // Options may stand before, between or after the words.
    bool add_user = words.size() == 2 && words[0] == "add-user";
    bool add_friend = words.size() == 3 && words[0] == "add-friend";
    bool admin_token = words.size() == 1 && words[0] == "admin-token";
    if (!add_user && !add_friend && !admin_token) {
        std::cerr << kServerUsage;
        return 2;
    }
    try {
        PrepareDataFolder(data_dir);
        if (admin_token) {
            // For scripts that call the admin API of a running server on this data folder.
            InstallDataFile(data_dir, DefaultAssetsDir(), "server.json", true);
            std::cout << ServerConfig::SocialAdminToken(data_dir) << "\n";
            return 0;
        }
        // The cast gives both branches one type. One connection is enough for PostgreSQL here, as
        // this command makes its calls from a single thread.
        SocialStore store(database.empty() ? std::unique_ptr<StoreDb>(std::make_unique<SqliteStoreDb>(data_dir / SocialStore::kFileName))
                                           : std::make_unique<PgStoreDb>(database, 1, SocialStore::kSchema));
        if (add_friend) {
            if (!store.AddFriend(words[1], words[2])) {
                std::cerr << "quabon-server social: both must be accounts, and two of them\n";
                return 1;
            }
            std::cout << words[1] << " and " << words[2] << " are friends\n";
            return 0;
        }
        std::string password;
        if (password_stdin) {
            // Takes the first line only, without its newline. Input that ends at once leaves the
            // password empty, which is refused below.
            std::getline(std::cin, password);
        } else {
            password = RandomSecret(8);
        }
        if (password.empty() || words[1].empty() || words[1].size() > 64) {
            std::cerr << "quabon-server social: a name of 1 to 64 bytes and a password are needed\n";
            return 2;
        }
        std::string picture;
        if (!picture_file.empty()) {
            std::ifstream in(picture_file, std::ios::binary);
            picture.assign(std::istreambuf_iterator<char>(in), {});
            // The iterators read the buffer directly and leave the stream's flags alone, so a file
            // read to its end still tests good. One that could not be opened has only its fail bit
            // set and is refused.
            if (!in.good() && !in.eof()) {
                std::cerr << "quabon-server social: cannot read " << picture_file << "\n";
                return 1;
            }
            if (picture.size() > SocialStore::kMaxPictureBytes) {
                std::cerr << "quabon-server social: the picture is larger than 1 MiB\n";
                return 1;
            }
        }
        auto id = store.AddUser(words[1], password, picture);
        if (!id) {
            std::cerr << "quabon-server social: the name " << words[1] << " is taken\n";
            return 1;
        }
        std::cout << "id " << *id << "\n";
        // Shown once, to whoever set the account up; it is kept only as a hash.
        if (!password_stdin) std::cout << "password " << password << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quabon-server social: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace quabon::server
