#pragma once
// Turns the bytes of one HTTP request, as read off the connection, into a
// RecordedRequest. Pure function of bytes; the server and its tests share it.
#include <string>
#include <string_view>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing::webapi_detail {

// Fills method, target, path, query, version, query_params, headers, body,
// form_fields, parts and raw. Returns false when the bytes hold no complete
// request line and header block; the fields read so far are kept.
bool ParseRequest(std::string_view raw, RecordedRequest& out);

// "a=1&b=x%20y&c" -> (a,1) (b,"x y") (c,""); '+' decodes to a blank.
std::vector<HttpField> ParseUrlEncoded(std::string_view text);
std::string PercentDecode(std::string_view text, bool plus_is_space);

// Splits a multipart body by the boundary named in `content_type`.
bool ParseMultipart(std::string_view content_type, std::string_view body,
                    std::vector<MultipartPart>& parts);

// Removes chunked transfer framing; false when the framing is broken (the
// bytes that could be read are kept in `out`).
bool Dechunk(std::string_view body, std::string& out);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace korvath::testing::webapi_detail
