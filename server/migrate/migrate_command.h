#pragma once

namespace quabon::server {

// `quabon-server migrate --data-dir DIR --database URL`: copies the cloud kept in a data folder's
// SQLite files (the tree with its versions, accounts with their tokens and links, invitations,
// analytics) into an empty PostgreSQL database, in one transaction: all of it or, on any failure,
// nothing. The server on that data folder is stopped first. argv[0] is "migrate". The exit status:
// 0 done, 1 refused or failed, 2 a wrong command line.
int RunMigrateCommand(int argc, char** argv);

}  // namespace quabon::server
