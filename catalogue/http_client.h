// One HTTP request over WinINet; the body of the answer as a byte string.
#pragma once
#include "catalogue/http_bounds.h"
#include "catalogue/http_request_form.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

// A null pointer leaves an in/out or out parameter out. sendCookies is the one
// whose presence matters: given (even empty) it turns WinINet's own cookie
// handling off and is replaced afterwards by the merged cookie text.
// headers receives the whole extra-header text that was sent; postBytes is
// filled from postText for POST and HEAD when it is empty; proxy is
// "host:port". The result is empty when the session, the connection or the
// request cannot be opened, or when the URL's port is outside 0..65535; the
// HTTP status is not looked at.
// Every exchange is bounded (http_bounds.h): redirects are followed by the
// client, at most kHttpMaxRedirects of them; a wait or the whole call past
// its time-out, a body past kHttpBodyLimit, a body shorter than its
// Content-Length and a chunked body (whose end cannot be seen) give an
// empty result as well, and failure (when given) says which; bytes after
// the Content-Length are never taken into the body. The response headers
// and cookies are still those of the last answer.
Bytes SendHttpRequest(const Text& url, int method = kHttpGet, const Text& postText = "", Text* sendCookies = nullptr,
                      Text* receivedCookies = nullptr, Text* headers = nullptr, Text* responseHeaders = nullptr,
                      bool noRedirect = false, Bytes* postBytes = nullptr, const Text& proxy = "",
                      HttpFailure* failure = nullptr);

// The time-outs of later calls; returns the ones before. For tests, before
// any call runs.
HttpTimeouts SetHttpTimeoutsForTesting(const HttpTimeouts& timeouts);
