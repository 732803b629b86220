/*
 * Offers file upload and download as two POST routes. Both identify the caller first, then check
 * the shape of the request, parse the path and ask the file rules, and touch the store last. An
 * upload carries the path in the query and the raw bytes as its body, while a download names the
 * path in a JSON body and gets raw bytes back. The handlers hold references, so auth and files
 * must outlive the router.
 */
#include "server/files/files_wire.h"

#include "server/auth/auth_wire.h"
#include "server/core/json_body.h"
#include "server/core/query.h"
#include "server/files/files_rules.h"

namespace quabon::server {

void AddFileService(Router& router, const AuthStore& auth, const FileStore& files) {
    router.Add("POST", "/cloud/files/put", [&auth, &files](const Request& request) {
        auto writer = WriterOf(auth, request);
        if (!writer) return Unauthenticated();
        const std::string* caller = &writer->uid;
        auto query = ParseQuery(request.query);
        // Exactly one parameter is accepted, which also makes the at("path") below certain to find
        // it.
        if (!query || query->size() != 1 || !query->count("path")) return Response::Error(400, "the query is ?path=<file>");
        auto path = services::DatabasePath::parse(query->at("path"));
        if (!path) return Response::Error(400, path.error().message);
        // The status hangs on the wording: a refusal that begins with "a player stores" becomes
        // 403, others 400. Rewording it in FilePutProblem means changing it here too.
        if (auto problem = FilePutProblem(*caller, *path, request.body.size()); !problem.empty())
            return Response::Error(problem.rfind("a player stores", 0) == 0 ? 403 : 400, problem);
        if (!files.Put(*path, request.body)) return Response::Error(500, "the file could not be stored");
        return Response::Json(200, {{"stored", true}, {"bytes", request.body.size()}});
    });

    router.Add("POST", "/cloud/files/get", [&auth, &files](const Request& request) {
        auto caller = CallerOf(auth, request);
        if (!caller) return Unauthenticated();
        auto body = JsonObjectBody(request, 4096);
        // The type is checked here because get_ref below throws on a value that is not a string.
        if (!body || body->size() != 1 || !body->contains("path") || !(*body)["path"].is_string())
            return Response::Error(400, "the body is {\"path\": <file>}");
        auto path = services::DatabasePath::parse((*body)["path"].get_ref<const std::string&>());
        if (!path) return Response::Error(400, path.error().message);
        if (auto problem = FileReadProblem(*path); !problem.empty()) return Response::Error(400, problem);
        // Get does not say why it failed, so a missing, oversized or unreadable file is answered
        // with the same 404.
        auto bytes = files.Get(*path, kMaxFileBytes);
        if (!bytes) return Response::Error(404, "no such file");
        Response answer;
        answer.content_type = "application/octet-stream";
        answer.body = std::move(*bytes);
        return answer;
    });
}

}  // namespace quabon::server
