// Where the live channel connects for a cloud address: names, IPv4 and bracketed IPv6 literals, with
// and without a port.
#include <gtest/gtest.h>

#include "services/cloud/live_channel.h"

namespace {

// One URL with the parts expected from it. When host is null, port and authority are not looked
// at.
struct AddressCase {
    const char* url;
    const char* host;  // nullptr: the channel stays down
    const char* port;
    const char* authority;
};

class LiveAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LiveAddressTest, SplitsTheAuthorityAsTheUrlMeansIt) {
    const AddressCase& c = GetParam();
    auto address = services::ParseLiveAddress(c.url);
    if (!c.host) {
        EXPECT_FALSE(address) << c.url;
        return;
    }
    // Stops the case here on failure, because the lines below dereference the address.
    ASSERT_TRUE(address) << c.url;
    EXPECT_EQ(address->host, c.host) << c.url;
    EXPECT_EQ(address->port, c.port) << c.url;
    EXPECT_EQ(address->authority, c.authority) << c.url;
}

// A URL without a port expects "80", yet its authority stays without one. The refused cases are an
// unclosed bracket, stray text after the bracket, an https address and an empty host.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LiveAddressTest,
    ::testing::Values(AddressCase{"http://127.0.0.1:8470", "127.0.0.1", "8470", "127.0.0.1:8470"},
                      AddressCase{"http://games.example.org/api", "games.example.org", "80", "games.example.org"},
                      AddressCase{"http://[::1]:8470/", "::1", "8470", "[::1]:8470"},
                      AddressCase{"http://[::1]", "::1", "80", "[::1]"},
                      AddressCase{"http://[fe80::1:2]:99", "fe80::1:2", "99", "[fe80::1:2]:99"},
                      AddressCase{"http://[::1", nullptr, "", ""}, AddressCase{"http://[::1]x", nullptr, "", ""},
                      AddressCase{"https://games.example.org", nullptr, "", ""},
                      AddressCase{"http://:8470", nullptr, "", ""}));

}  // namespace
