// URL splitting, request assembly and the response stream parser, without sockets.
#include "HttpClient/HttpRequest.h"
#include "HttpClient/ResponseParser.h"
#include "HttpClient/SocketErrors.h"
#include "HttpClient/Url.h"

#include <gtest/gtest.h>

#include <string>

using namespace lotto;

TEST(Url, SplitsEveryPart) {
    EXPECT_EQ(splitUrl("http://joe:secret@www.example.com:8080/a/b.txt?x=1"),
              (UrlParts{"http", "joe", "secret", "www.example.com", "8080", "/a/b.txt?x=1"}));
    EXPECT_EQ(splitUrl("ftp://a@b@host/p"), (UrlParts{"ftp", "a@b", "", "host", "", "/p"}));
    EXPECT_EQ(splitUrl(""), UrlParts{});
    EXPECT_EQ(splitUrl("/only/a/path"), (UrlParts{"http", "", "", "", "", "/only/a/path"}));
    EXPECT_EQ(splitUrl("//host:81/p"), (UrlParts{"http", "", "", "host", "81", "/p"}));
    EXPECT_EQ(splitUrl("HTTP:index.html"), (UrlParts{"http", "", "", "", "", "index.html"}));
    EXPECT_EQ(splitUrl("mailto:joe@example.com"), (UrlParts{"mailto", "joe", "", "example.com", "", ""}));
    EXPECT_EQ(splitUrl("proxy.local:3128"), (UrlParts{"", "", "", "proxy.local", "3128", ""}));
}

TEST(Url, DocumentName) {
    EXPECT_EQ(documentName(""), "document.htm");
    EXPECT_EQ(documentName("/"), "document.htm");
    EXPECT_EQ(documentName("/dir/"), "dir");
    EXPECT_EQ(documentName("/a/lotto.csv?year=2001/x"), "lotto.csv");
}

TEST(Request, DirectAndThroughProxy) {
    const RequestPlan direct = planRequest("https://host.example/x", "", "80");
    EXPECT_EQ(direct.connectHost, "host.example");
    EXPECT_EQ(direct.connectPort, "443");
    EXPECT_TRUE(direct.useTls());

    const RequestPlan proxied = planRequest("origin.example:81", "http://proxy.example:3128/", "80");
    EXPECT_EQ(proxied.connectHost, "proxy.example");
    EXPECT_EQ(proxied.connectPort, "3128");
    EXPECT_EQ(proxied.hostHeader, "origin.example");
    EXPECT_EQ(proxied.target, "http://origin.example:81");
    EXPECT_EQ(planRequest("origin.example", "proxy.example", "8080").connectPort, "8080");
}

TEST(Request, RedirectTargets) {
    RequestPlan plan = planRequest("http://a.example:8080/dir/page.html", "", "80");
    followLocation(plan, "other.html");
    EXPECT_EQ(plan.target, "/dir/other.html");
    followLocation(plan, "https://b.example/new");
    EXPECT_EQ(plan.connectHost, "b.example");
    EXPECT_EQ(plan.connectPort, "443"); // not the 8080 of the first URL
    EXPECT_TRUE(plan.useTls());

    RequestPlan proxied = planRequest("http://a.example:8080/dir/page.html", "proxy", "3128");
    followLocation(proxied, "/top");
    EXPECT_EQ(proxied.target, "http://a.example:8080/top");
    followLocation(proxied, "http://b.example/");
    EXPECT_EQ(proxied.target, "http://b.example/");
    EXPECT_EQ(proxied.hostHeader, "b.example");
    EXPECT_EQ(proxied.connectHost, "proxy");
}

TEST(Request, ModifiedSinceAndBase64) {
    using namespace std::chrono;
    EXPECT_EQ(formatHttpDate(sys_days{2024y / March / 5} + 7h + 8min + 9s), "Tue, 05 Mar 2024 07:08:09 GMT");
    EXPECT_EQ(formatHttpDate(sys_days{1999y / December / 26} + 23h + 59min + 59s),
              "Sun, 26 Dec 1999 23:59:59 GMT");
    EXPECT_EQ(base64Encode(""), "");
    EXPECT_EQ(base64Encode("a"), "YQ==");
    EXPECT_EQ(base64Encode("ab"), "YWI=");
    EXPECT_EQ(base64Encode("joe:s\xfc\xff"), "am9lOnP8/w==");
}

TEST(SocketErrors, TableTexts) {
    EXPECT_EQ(socketErrorText(0), "No Error");
    EXPECT_EQ(socketErrorText(10061), "Connection refused");
    EXPECT_EQ(socketErrorText(11004), "No Data");
    EXPECT_EQ(socketErrorText(10000), "Not a WinSock error");
}

namespace {

struct Recorder : ResponseListener {
    std::string body;
    int headerEnds = 0;
    void headerEnd() override { ++headerEnds; }
    void bodyPiece(const char* data, std::size_t size) override { body.append(data, size); }
};

} // namespace

TEST(ResponseParser, ContentLengthOutOfRangeIsIgnored) {
    for (const char* length : {"7777777777777877777", "1e3", "-5", ""}) {
        ResponseParser parser;
        Recorder recorder;
        parser.feed("HTTP/1.0 200 OK\r\nContent-Length: " + std::string(length) + "\r\n\r\n", recorder);
        EXPECT_EQ(parser.head().contentLength, -1) << length;
    }
}

TEST(ResponseParser, HeaderFieldsAndBody) {
    ResponseParser parser;
    Recorder recorder;
    const std::string response = "HTTP/1.1 206 Partial Content\r\n"
                                 "Content-Type: Text/HTML; Charset=UTF-8\r\n"
                                 "content-length:   5\n"
                                 "Content-Range: bytes 100-104/200\r\n"
                                 "Accept-Ranges: bytes\r\n"
                                 "WWW-Authenticate: Basic realm=\"a\"\r\n"
                                 "\r\n"
                                 "ab\r\nc";
    for (const char c : response)
        ASSERT_EQ(parser.feed(std::string_view(&c, 1), recorder), ResponseParser::Step::More);
    const ResponseHead& head = parser.head();
    EXPECT_EQ(head.statusCode, 206);
    EXPECT_EQ(head.reasonPhrase, "Partial Content");
    EXPECT_EQ(head.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(head.contentLength, 5);
    EXPECT_EQ(head.contentRangeBegin, "100");
    EXPECT_EQ(head.contentRangeEnd, "104");
    EXPECT_EQ(head.acceptRanges, "bytes");
    EXPECT_EQ(head.wwwAuthenticate, std::vector<std::string>{"Basic realm=\"a\""});
    EXPECT_EQ(head.lines.size(), 6u);
    EXPECT_EQ(recorder.body, "ab\r\nc");
}

TEST(ResponseParser, LineLengthLimit) {
    Recorder recorder;
    ResponseParser fits;
    EXPECT_EQ(fits.feed("X: " + std::string(8188, 'a') + "\n", recorder), ResponseParser::Step::More);
    ResponseParser tooLong;
    EXPECT_EQ(tooLong.feed("X: " + std::string(8189, 'a') + "\n", recorder),
              ResponseParser::Step::LineTooLong);
    ResponseParser neverEnds;
    EXPECT_EQ(neverEnds.feed(std::string(8191, 'a'), recorder), ResponseParser::Step::More);
    EXPECT_EQ(neverEnds.feed("a", recorder), ResponseParser::Step::LineTooLong);
    // A header of short lines that never ends: 65536 bytes of header fit, one line more not.
    std::string header;
    for (int i = 0; i < 63; ++i)
        header += "X: " + std::string(1019, 'a') + "\r\n";
    ResponseParser fitsWhole;
    EXPECT_EQ(fitsWhole.feed(header + "X: " + std::string(1017, 'a') + "\r\n\r\n", recorder),
              ResponseParser::Step::More);
    EXPECT_TRUE(fitsWhole.inBody());
    ResponseParser endless;
    EXPECT_EQ(endless.feed(header + "X: " + std::string(1019, 'a') + "\r\n", recorder),
              ResponseParser::Step::More);
    EXPECT_EQ(endless.feed("X: b\r\n", recorder), ResponseParser::Step::HeaderTooLong);
}

TEST(ResponseParser, ErrorStatusAndBadStatusLine) {
    Recorder recorder;
    ResponseParser error;
    EXPECT_EQ(error.feed("HTTP/1.0 500 Oops\r\nX: y\r\n\r\nbody", recorder), ResponseParser::Step::Close);
    EXPECT_EQ(error.head().lines.size(), 1u);
    EXPECT_EQ(recorder.body, "");
    ResponseParser bad;
    EXPECT_EQ(bad.feed("HTTP/1.0\r\n", recorder), ResponseParser::Step::BadStatusLine);
}

TEST(ResponseParser, LastLineWithoutLineEndAtClose) {
    Recorder recorder;
    ResponseParser parser;
    EXPECT_EQ(parser.feed("HTTP/1.0 301 Moved\r\nLocation: /x", recorder), ResponseParser::Step::More);
    EXPECT_EQ(parser.finish(recorder), ResponseParser::Step::More);
    EXPECT_TRUE(parser.head().locationSeen);
    EXPECT_EQ(parser.head().location, "/x");
}

TEST(ResponseParser, ChunkedBodyInAnyPieces) {
    const std::string response = "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n"
                                 "3;x=y\r\nabc\r\n0a\r\n0123456789\n0\r\nTrailer: t\r\n\r\nafter";
    Recorder recorder;
    ResponseParser parser;
    for (const char c : response)
        ASSERT_EQ(parser.feed(std::string_view(&c, 1), recorder), ResponseParser::Step::More);
    EXPECT_EQ(parser.finish(recorder), ResponseParser::Step::More);
    EXPECT_EQ(recorder.body, "abc0123456789");
    EXPECT_EQ(parser.bodyBytes(), 13u);

    Recorder cut;
    ResponseParser withoutEnd;
    withoutEnd.feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", cut);
    EXPECT_EQ(withoutEnd.finish(cut), ResponseParser::Step::Truncated);
    ResponseParser noDataEnd;
    EXPECT_EQ(noDataEnd.feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd", cut),
              ResponseParser::Step::BadChunk);
    ResponseParser notModified; // a 304 has no body, whatever its header says
    notModified.feed("HTTP/1.0 304 Not Modified\r\nContent-Length: 3\r\n\r\n", cut);
    EXPECT_EQ(notModified.finish(cut), ResponseParser::Step::More);
}

TEST(Request, HttpsThroughProxyTunnels) {
    RequestPlan plan = planRequest("https://statics.example/media/a.csv", "proxy", "3128");
    EXPECT_TRUE(plan.tunnel());
    EXPECT_EQ(plan.connectHost, "proxy");
    EXPECT_EQ(plan.target, "/media/a.csv");
    RequestHeaders headers;
    headers.proxyUsername = "px";
    headers.proxyPassword = "pw";
    EXPECT_EQ(buildGetRequest(plan, headers), "GET /media/a.csv HTTP/1.0\r\nHost: statics.example\r\n\r\n");
    followLocation(plan, "http://plain.example:8080/b");
    EXPECT_FALSE(plan.tunnel());
    EXPECT_EQ(plan.target, "http://plain.example:8080/b");
    followLocation(plan, "https://c.example:8443/c");
    EXPECT_EQ(plan.target, "/c");
    EXPECT_EQ(buildConnectRequest(plan, headers), "CONNECT c.example:8443 HTTP/1.0\r\n"
                                                  "Host: c.example:8443\r\n"
                                                  "Proxy-Authorization: Basic cHg6cHc=\r\n\r\n");
}
