#pragma once

#include "frameworks/simservice/SimService.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace simservice {

// One request as the simulated REST service reads it.
struct RESTCall {
    std::string method;
    // The decoded path segments after the host ("v1", "users", "me").
    std::vector<std::string> segments;
    std::map<std::string, std::string> query;
    // The token of "Authorization: Bearer …", when there is one.
    std::optional<std::string> bearerToken;
    // The body's JSON; absent without a body. `bodyIsMalformed` when a body was there but no JSON.
    std::optional<nlohmann::json> body;
    bool bodyIsMalformed = false;
    std::string host;
    // A sign-in's password, checked off the main thread before the call is routed.
    std::optional<CheckedPassword> checkedPassword;
};

// One answer: a status, a JSON body (none for 204) and extra header fields.
struct RESTReply {
    int status = 200;
    std::optional<nlohmann::json> body;
    std::map<std::string, std::string> headers;

    static RESTReply ok(nlohmann::json body) { return RESTReply{200, std::move(body), {}}; }
    static RESTReply noContent() { return RESTReply{204, std::nullopt, {}}; }
    static RESTReply error(int status, std::string code, std::string message)
    {
        return RESTReply{
            status,
            nlohmann::json{{"error", {{"code", std::move(code)}, {"message", std::move(message)}}}},
            {}};
    }
};

} // namespace simservice
