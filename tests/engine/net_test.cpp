/*
 * Checks hashes, ciphers and signatures against known results, text encodings in both directions,
 * and HTTP requests against a server on the same machine. The HTTP tests turn the asynchronous
 * send into a plain call by running the engine until the answer arrives. They look at the
 * response, at what the server received and at what is left in a temporary folder, so that
 * refusals and failures are seen to have no side effects.
 */
#include "engine/base/files.h"
#include "engine/net/crypto.h"
#include "engine/net/http.h"
#include "engine/net/listener.h"
#include "engine/net/url.h"
#include "support/console/loopback_server.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

using namespace testing;

// Just for literals known to be valid hex, as the result is dereferenced unchecked.
std::string bytes(std::string_view hex) {
    return *crypto::from_hex(hex);
}

TEST(Crypto, MatchesThePublishedVectors) {
    EXPECT_EQ(crypto::to_hex(crypto::sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(crypto::to_hex(crypto::hmac_sha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    const std::string key = bytes("2b7e151628aed2a6abf7158809cf4f3c"), iv = bytes("000102030405060708090a0b0c0d0e0f");
    const std::string plain = bytes("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = *crypto::aes_encrypt(plain, key, iv);
    // The plain text fills one block of 16 bytes, so padding adds a second: 32 bytes, or 64 hex
    // digits. The known vector covers the first block.
    EXPECT_THAT(crypto::to_hex(cipher), AllOf(StartsWith("7649abac8119b246cee98e9b12e9197d"), SizeIs(64)));
    EXPECT_EQ(*crypto::aes_decrypt(cipher, key, iv), plain);
    // 31 bytes are no whole number of blocks.
    EXPECT_FALSE(crypto::aes_decrypt(cipher.substr(1), key, iv));
    EXPECT_FALSE(crypto::aes_encrypt(plain, "short", iv));

    const std::string signer = bytes("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    const std::string signature = bytes(
        "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
        "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
    EXPECT_TRUE(crypto::ed25519_verify(signer, "r", signature));
    EXPECT_FALSE(crypto::ed25519_verify(signer, "s", signature));
    EXPECT_FALSE(crypto::ed25519_verify("", "r", signature));
}

TEST(Crypto, TextFormsRoundTripAndRefuseWhatIsMalformed) {
    for (const auto& [plain, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(crypto::to_base64(plain), text);
        // A line end after the text is ignored.
        EXPECT_EQ(crypto::from_base64(concat(text, "\r\n")), plain);
    }
    // In turn: too little padding, a single digit that holds 6 bits and so no whole byte, a digit
    // after the padding, and a character outside the alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg=v", "Zm9*"}) EXPECT_FALSE(crypto::from_base64(bad)) << bad;
    // An odd length, a letter that is no hex digit, and a sign, which common number parsers would
    // accept.
    for (const char* bad : {"a", "0g", "-1"}) EXPECT_FALSE(crypto::from_hex(bad)) << bad;

    // A space becomes "+", so a real plus has to be escaped, and é is escaped as its two UTF-8
    // bytes.
    EXPECT_EQ(url::escape_form("a b+é&"), "a+b%2B%C3%A9%26");
    // The space is escaped but the existing %20 is left alone, or it would turn into %2520.
    EXPECT_EQ(url::escape_illegal("http://h/a b%20c?d=e"), "http://h/a%20b%20c?d=e");
    // Escapes that are not two hex digits, such as %zz or the cut-off %4, stay as they are.
    EXPECT_EQ(url::unescape("%41%zz%4a%4"), "A%zzJ%4");
}

class Http : public Test {
protected:
    // Runs the engine until the callback has delivered the response. If none comes, the test is
    // marked as failed and the caller still gets a response, with an error set.
    http::Response fetch(http::Request request) {
        std::optional<http::Response> response;
        http::send(std::move(request), [&](http::Response arrived) { response = std::move(arrived); });
        EXPECT_TRUE(engine.run_until([&] { return response.has_value(); }));
        return response.value_or(http::Response{.error = "no response"});
    }

    LoopbackServer server;
    TempFolder folder;
    // Declared last and so destroyed first, while the server and the folder still exist.
    TestEngine engine;
};

TEST_F(Http, RefusesACertificateThatNobodyVouchesFor) {
    LoopbackServer impostor({.self_signed = true});
    impostor.reply("/", "secret");

    EXPECT_THAT(fetch({.url = impostor.url()}).error, HasSubstr("certificate"));
    // The connection ends at the certificate, before the request is sent.
    EXPECT_THAT(impostor.requests(), IsEmpty());
}

TEST_F(Http, OnlyWebAddressesReachTheNetworkAndNoneLeadsToALocalFile) {
    // The name holds both a space and a literal %20. It is found just when the path is used as
    // written, without unescaping.
    const std::string file_url = "file://" + folder.write("a b%20.txt", "local").string();
    server.on("/moved", [&](const Received&) { return Reply{"", 302, {{"Location", file_url}}}; });

    EXPECT_EQ(fetch({.url = file_url}).body, "local");
    EXPECT_FALSE(fetch({.url = server.url().substr(std::string("http://").size())}).ok());
    // Has to come before the redirect below, which does reach the server.
    EXPECT_THAT(server.requests(), IsEmpty());
    EXPECT_FALSE(fetch({.url = server.url("/moved")}).ok());
    EXPECT_FALSE(fetch({.url = file_url, .save_to = folder.path() / "copy"}).ok());
}

TEST_F(Http, AFailedDownloadLeavesTheOldFileAndNothingElse) {
    server.reply("/", std::string(100'000, 'x'));
    const auto file = folder.write("video.mp4", "old");

    for (const Fault fault : {Fault::Fail, Fault::Truncate}) {
        server.set_fault("/", fault);
        const auto response = fetch({.url = server.url("/video.mp4?Signature=secret"), .save_to = file});
        // The message names the file but leaves out the query, where signed addresses carry their
        // credentials.
        EXPECT_THAT(response.error, AllOf(HasSubstr("video.mp4"), Not(HasSubstr("secret"))));
        EXPECT_EQ(*files::read(file), "old");
        // The old file is the one entry, so no partial download stays behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST_F(Http, ShuttingDownDropsWhatIsInFlight) {
    server.reply("/", std::string(100'000, 'x'));
    server.set_fault("/", Fault::StallHalfway);
    http::Progress reached;
    http::send(
        {.url = server.url(), .save_to = folder.path() / "half", .on_progress = [&](auto now) { reached = now; }},
        [](auto) { ADD_FAILURE() << "completed"; });
    // Waits for half of the body, so that the restart really interrupts a transfer.
    ASSERT_TRUE(engine.run_until([&] { return reached.percent() == 50; }));
    // Nothing appears under the final name while the download is incomplete.
    EXPECT_FALSE(files::is_file(folder.path() / "half"));

    engine.restart();
    // Gives a late callback the chance to run and fail the test.
    engine.step(3);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(Http, AListenerKeepsItsPortToItselfUntilItCloses) {
    // Port 0 lets the system choose a free one, which is read back below.
    auto listener = http::Listener::open(0, "/", [](const std::string& raw_url) { return "got " + raw_url; });
    ASSERT_TRUE(listener);
    const int port = (*listener)->port();
    const std::string address = concat("http://127.0.0.1:", port, "/a%20b?c");

    EXPECT_EQ(fetch({.url = address}).body, "got /a%20b?c");
    EXPECT_FALSE(http::Listener::open(port, "/", {}));
    // Destroys the listener inside the result, which frees the port. Status 0 then means that no
    // HTTP answer came.
    listener->reset();
    EXPECT_EQ(fetch({.url = address}).status, 0);
}

}  // namespace
}  // namespace pellora
