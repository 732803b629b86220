#pragma once

namespace quabon::server {

// `quabon-server social add-user NAME ...` and `social add-friend A B`: the server's network's
// accounts, set up from the command line (argv[0] is "social"). The exit status: 0 done, 1 refused,
// 2 a wrong command line.
int RunSocialCommand(int argc, char** argv);

}  // namespace quabon::server
