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

// What a read that failed with `ec` calls for.
Refusal RefusalForReadError(const boost::beast::error_code& ec);

// The request the services see of a message read whole, or why it is refused.
std::variant<Request, Refusal> RequestFromMessage(const boost::beast::http::request<boost::beast::http::string_body>& message,
                                                  const RequestLimits& limits, std::string remote);

}  // namespace quabon::server
