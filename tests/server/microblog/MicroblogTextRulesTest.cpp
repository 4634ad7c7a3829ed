/*
 * Checks the pure text rules of the microblog clients on fixed inputs. The rules covered are
 * reading a Tencent verifier from an address, a NetEase pin from page text, splitting a NetEase
 * user name and parsing an OAuth token answer.
 */
#include <gtest/gtest.h>

#include "server/microblog/WDRNetEaseWeibo.h"
#include "server/microblog/WDROAuth1Consumer.h"
#include "server/microblog/WDRTencentWeibo.h"

namespace wandora {
namespace {

TEST(MicroblogTextRulesTest, TencentVerifierFromPageAddress) {
  struct Case {
    const char* url;
    std::optional<std::string> verifier;
  };
  // A verifier needs a non-empty value and exactly one "=" in its pair, wherever the pair sits in
  // the query.
  const Case cases[] = {
      {"http://t/cgi-bin/authorized?oauth_token=a&oauth_verifier=123456", "123456"},
      {"http://t/x?oauth_verifier=abc&oauth_token=a", "abc"},
      {"http://t/x?oauth_verifier=", std::nullopt},
      {"http://t/x?oauth_verifier=a=b", std::nullopt},  // three parts: not a pair
      {"http://t/x?oauth_token=a", std::nullopt},
      {"http://t/cgi-bin/authorize", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WDRTencentWeibo::verifierFromUrl(c.url), c.verifier) << c.url;
}

TEST(MicroblogTextRulesTest, NetEasePinIsSevenOrEightTrailingDigits) {
  struct Case {
    const char* text;
    std::optional<std::string> pin;
  };
  // The pin must be the whole trailing run of digits and seven or eight long: "12a34567" ends in
  // only five digits, and nine digits are not cut to eight.
  const Case cases[] = {
      {"授权码：1234567", "1234567"},
      {"code 12345678", "12345678"},
      {"code 123456", std::nullopt},
      {"code 123456789", std::nullopt},
      {"1234567 trailing", std::nullopt},
      {"12a34567", std::nullopt},
      {"7654321", "7654321"},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WDRNetEaseWeibo::pinFromPageText(c.text), c.pin) << c.text;
}

TEST(MicroblogTextRulesTest, NetEaseUserNameSplitsAtAmpersand) {
  // The part before "&" is the screen name and the part after it the id.
  auto split = WDRNetEaseWeibo::splitUserName("wy_traveller&3001001");
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->first, "wy_traveller");
  EXPECT_EQ(split->second, "3001001");
  EXPECT_FALSE(WDRNetEaseWeibo::splitUserName("no-ampersand").has_value());
}

TEST(MicroblogTextRulesTest, TokenAnswerNeedsAToken) {
  // Values are percent-decoded, so "k%2B1" becomes "k+1", and unknown pairs are ignored; without
  // oauth_token there is no token.
  auto token = WDROAuth1Consumer::parseTokenAnswer("oauth_token=k%2B1&oauth_token_secret=s&x=y");
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(token->key, "k+1");
  EXPECT_EQ(token->secret, "s");
  EXPECT_FALSE(WDROAuth1Consumer::parseTokenAnswer("oauth_token_secret=s").has_value());
  EXPECT_FALSE(WDROAuth1Consumer::parseTokenAnswer("<html>error</html>").has_value());
}

}  // namespace
}  // namespace wandora
