/*
 * Stands between the HTTP parser and the router: it sets the parser's limits, turns a failed read
 * into the reply it deserves, and turns a message read whole into a Request. Limits must be set on
 * a parser before it reads. A Refusal with status 0 means there is nothing to answer after a
 * failed read, but that no objection was found when it comes from FramingRefusal.
 */
#include "server/core/request_reader.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>

namespace quabon::server {

namespace beast = boost::beast;
namespace http = beast::http;

void LimitParser(RequestParser& parser, const RequestLimits& limits) {
    // The parser takes a 32-bit header limit, so max_header_bytes must fit in one.
    parser.header_limit(static_cast<std::uint32_t>(limits.max_header_bytes));
    // Only the general limit is applied; larger_bodies is not consulted here.
    parser.body_limit(limits.max_body_bytes);
}

std::size_t ReadBufferLimit(const RequestLimits& limits) {
    // Past the header limit by a little, so a header too large is still told as such.
    return limits.max_header_bytes + 1024;
}

Refusal RefusalForReadError(const beast::error_code& ec, bool header_done) {
    if (ec == http::error::header_limit) return {431, "request headers too large"};
    if (ec == http::error::buffer_overflow)
        return header_done ? Refusal{413, "a chunk line or the trailer is too large"} : Refusal{431, "request headers too large"};
    if (ec == http::error::body_limit) return {413, "request body too large"};
    // A request cut off by the peer or by the time-out has nobody to answer, or nothing to say.
    if (ec == http::error::partial_message || ec == http::error::end_of_stream) return {};
    // Categories are compared by address, and bad_target merely supplies the parser's own
    // category. Any parser error not picked out above thus becomes a 400, which is why the cut-off
    // cases must be tested first. Socket errors belong to other categories and fall through to a
    // silent close.
    if (&ec.category() == &http::make_error_code(http::error::bad_target).category())
        return {400, "malformed request"};
    return {};
}

bool HasFoldedLine(std::string_view header) {
    // A line break followed by a space or tab continues the previous field: in "A: b\r\n c" the
    // break is at 4 and the space at 6. The size check covers a block that ends in a line break.
    for (std::size_t at = header.find("\r\n"); at != std::string_view::npos; at = header.find("\r\n", at + 2))
        if (at + 2 < header.size() && (header[at + 2] == ' ' || header[at + 2] == '\t')) return true;
    return false;
}

Refusal FramingRefusal(const http::request_header<>& header) {
    auto codings = header.equal_range(http::field::transfer_encoding);
    // Without a Transfer-Encoding there is nothing to object to, and a Content-Length alone
    // passes.
    if (codings.first == codings.second) return {};
    // The server decodes no other coding than chunked, and takes it only alone.
    if (std::next(codings.first) != codings.second) return {400, "one Transfer-Encoding only"};
    std::string_view value = codings.first->value();
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (!beast::iequals(value, "chunked")) return {400, "the only Transfer-Encoding taken is chunked"};
    if (header.find(http::field::content_length) != header.end())
        return {400, "Transfer-Encoding and Content-Length together"};
    return {};
}

std::variant<Request, Refusal> RequestFromMessage(const http::request<http::string_body>& message,
                                                  const RequestLimits& limits, std::string remote) {
    // The version is major * 10 + minor, so 10 is HTTP/1.0 and 11 is HTTP/1.1.
    if (message.version() != 10 && message.version() != 11) return Refusal{505, "HTTP version not supported"};
    std::string_view target = message.target();
    if (target.size() > limits.max_target_bytes) return Refusal{414, "request target too long"};
    if (target.empty() || target.front() != '/') return Refusal{400, "malformed request target"};
    if (Refusal framing = FramingRefusal(message); framing.status) return framing;

    Request request;
    request.method = std::string(message.method_string());
    // Only the first "?" splits: "/a?b?c" gives path "/a" and query "b?c". Without one, substr up
    // to npos takes the whole target. Neither part is percent-decoded here.
    std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    for (const auto& field : message)
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request.body = message.body();
    request.remote = std::move(remote);
    return request;
}

}  // namespace quabon::server
