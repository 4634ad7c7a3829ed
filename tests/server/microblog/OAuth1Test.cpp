/*
 * Checks the OAuth 1.0 HMAC-SHA1 signer on published signature vectors, on the normalisation and
 * sorting of the base string, and on form-text query parsing. It also checks that a header can be
 * built, parsed and verified again. The nonce and timestamp are passed in, so signatures are fixed
 * and comparable.
 */
#include <gtest/gtest.h>

#include "server/microblog/WDROAuth1.h"

namespace wandora {
namespace {

// Published HMAC-SHA1 examples: the OAuth Core 1.0 appendix (photos.example.net)
// and the two worked examples of Twitter's OAuth documentation (a request
// token with a callback holding a query, and a status update whose body and
// query both take part).
struct Vector {
  // Label printed when a vector fails.
  const char* name;
  const char* method;
  // May carry a query, whose parameters are signed along with params.
  const char* url;
  // The oauth_* and body parameters, without oauth_signature.
  WDROAuth1::Params params;
  const char* consumerSecret;
  // Empty for the request token step, where no token exists yet.
  const char* tokenSecret;
  // Expected base64 HMAC-SHA1 signature.
  const char* signature;
};

TEST(OAuth1Test, PublishedSignatureVectors) {
  const Vector vectors[] = {
      {"oauth core 1.0 appendix",
       "GET",
       "http://photos.example.net/photos?file=vacation.jpg&size=original",
       {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
        {"oauth_token", "nnpp935s01sl7vtp"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "1191242096"},
        {"oauth_nonce", "kllo9940pd9333jh"},
        {"oauth_version", "1.0"}},
       "kd94hf93k423kf44",
       "pfkkdhi9sl3r4s00",
       "tR3+Ty81lMeYAr/Fid0kMTYa/WM="},
      {"request token with callback",
       "POST",
       "https://api.twitter.com/oauth/request_token",
       {{"oauth_callback", "http://localhost:3005/the_dance/process_callback?service_provider_id=11"},
        {"oauth_consumer_key", "GDdmIQH6jhtmLUypg82g"},
        {"oauth_nonce", "QP70eNmVz8jvdPevU3oJD2AfF7R7odC2XJcn4XlZJqk"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "1272323042"},
        {"oauth_version", "1.0"}},
       "MCD8BKwGdgPHvAuvgvz4EQpqDAtx89grbuNMRd7Eh98",
       "",
       "8wUi7m5HFQy76nowoCThusfgB+Q="},
      {"status update",
       "POST",
       "https://api.twitter.com/1.1/statuses/update.json?include_entities=true",
       {{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"},
        {"oauth_consumer_key", "xvz1evFS4wEEPTGEFPHBog"},
        {"oauth_nonce", "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "1318622958"},
        {"oauth_token", "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"},
        {"oauth_version", "1.0"}},
       "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
       "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE",
       "hCtSmYh+iHYCEqBWrE7C7hYmtUk="},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(WDROAuth1::signature(v.method, v.url, v.params, v.consumerSecret, v.tokenSecret), v.signature)
        << v.name;
  }
}

TEST(OAuth1Test, BaseStringNormalisesAddressAndSortsEncodedParameters) {
  // A lowercase method, an upper-case scheme and host, a default port and an escaped path exercise
  // each normalisation step at once.
  auto base = WDROAuth1::signatureBaseString("get", "HTTP://Example.COM:80/r%20v/X?id=123&a=b%20c",
                                             {{"a", "a"}, {"z", "é&="}, {"oauth_signature", "dropped"}});
  // The method is upper-cased, scheme and host lowered, port 80 dropped and the path's "%20"
  // encoded again as "%2520". Query and given pairs are merged and oauth_signature is left out.
  // Pairs are sorted by encoded name and then by value, so "a=a" precedes "a=b%20c".
  EXPECT_EQ(
      base,
      "GET&http%3A%2F%2Fexample.com%2Fr%2520v%2FX&a%3Da%26a%3Db%2520c%26id%3D123%26z%3D%25C3%25A9%2526%253D");
  // The default https port goes, and an empty path becomes "/".
  EXPECT_EQ(WDROAuth1::baseStringUri("https://h.example:443"), "https://h.example/");
  // A non-default port stays, while query and fragment are removed.
  EXPECT_EQ(WDROAuth1::baseStringUri("http://h.example:8600/p?q#f"), "http://h.example:8600/p");
}

TEST(OAuth1Test, SignedHeaderRoundTripsAndVerifies) {
  // The consumer secret holds "&", so the signing key is only right if that character is encoded
  // before joining the two secrets.
  WDROAuth1::Credentials credentials{"key", "secret&1", "token", "token secret"};
  WDROAuth1::Params body{{"status", "西湖 + 断桥 100%"}};
  auto oauth = WDROAuth1::signedOAuthParams("POST", "http://127.0.0.1:9/t/add", body, credentials,
                                            {{"oauth_verifier", "v1"}}, std::string("n0nce"), 1300000000);
  auto header = WDROAuth1::authorizationHeader(oauth, "Example");
  auto parsed = WDROAuth1::parseAuthorizationHeader(header);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, oauth);  // realm dropped, everything else intact

  std::string signature;
  WDROAuth1::Params all = body;
  // Rebuilds what a server would sign: the body plus every header pair except the signature
  // itself.
  for (const auto& pair : *parsed) {
    if (pair.first == "oauth_signature")
      signature = pair.second;
    else
      all.push_back(pair);
  }
  EXPECT_EQ(WDROAuth1::signature("POST", "http://127.0.0.1:9/t/add", all, "secret&1", "token secret"),
            signature);
  // A different consumer secret must change the signature.
  EXPECT_NE(WDROAuth1::signature("POST", "http://127.0.0.1:9/t/add", all, "secret&2", "token secret"),
            signature);
  // Only the "OAuth" scheme is accepted.
  EXPECT_FALSE(WDROAuth1::parseAuthorizationHeader("Bearer abc").has_value());
  // Servers may hand the header over already decoded: a "+" of a base64
  // signature stays a "+".
  auto decoded = WDROAuth1::parseAuthorizationHeader(R"(OAuth oauth_signature="a+b/c%2Bd=")");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ((*decoded)[0].second, "a+b/c+d=");
}

TEST(OAuth1Test, QueryParsingDecodesFormText) {
  // "&&" yields no pair, "c" without "=" gets an empty value, "+" becomes a space and the invalid
  // escape "%zz" is kept as it stands, giving four pairs.
  auto params = WDROAuth1::parseQuery("a=1&b=x+y%26z&&c&d=%E8%A5%BF%zz");
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[1], (std::pair<std::string, std::string>{"b", "x y&z"}));
  EXPECT_EQ(params[2], (std::pair<std::string, std::string>{"c", ""}));
  EXPECT_EQ(params[3].second, "西%zz");
  // formEncode output parses back to the same value, reserved characters included.
  EXPECT_EQ(WDROAuth1::parseQuery(WDROAuth1::formEncode({{"k", "a b&c=d/é"}}))[0].second, "a b&c=d/é");
}

}  // namespace
}  // namespace wandora
