#pragma once

#include <string>
#include <variant>

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "server/core/http_server.h"

namespace quabon::server {

// A request the server will not serve: the status and reason it answers with, then it closes the
// connection. Status 0: nothing to answer (the peer left or sent nothing), only close.
struct Refusal {
    int status = 0;
    std::string reason;
};

using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

// A fresh parser held to the limits.
void LimitParser(RequestParser& parser, const RequestLimits& limits);

// The most a connection's read buffer holds. The parser needs a whole line or header block at once
// (the request's header, a chunk's size line with its extensions, the trailer), so this bound holds
// each of them to the header limit; body bytes pass through as they are parsed.
std::size_t ReadBufferLimit(const RequestLimits& limits);

// What a read that failed with `ec` calls for; `header_done` tells a header too large from a chunk
// line or trailer too large, once the buffer is full.
Refusal RefusalForReadError(const boost::beast::error_code& ec, bool header_done = false);

// Whether the raw header block (up to its blank line) folds a field over two lines (obs-fold),
// which a proxy in front may read differently: such a request is refused.
bool HasFoldedLine(std::string_view header);

// Why the framing of a parsed header is refused, or status 0: a Transfer-Encoding other than one
// "chunked", or one together with a Content-Length, leaves the body's length open to two readings.
Refusal FramingRefusal(const boost::beast::http::request_header<>& header);

// The request the services see of a message read whole, or why it is refused.
std::variant<Request, Refusal> RequestFromMessage(const boost::beast::http::request<boost::beast::http::string_body>& message,
                                                  const RequestLimits& limits, std::string remote);

}  // namespace quabon::server
