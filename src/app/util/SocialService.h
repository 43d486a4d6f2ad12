#pragma once

#include "lib/social/SocialClient.h"

#include <memory>

class TokenStore;

// Makes the social client from the settings: the application id, the sign-in and Graph
// addresses, the system browser of the platform, and the one token store of the run (the OS
// keychain unless a test puts another in its place).
class SocialService
{
public:
    SocialService() = delete;

    static std::unique_ptr<SocialClient> createClient(QObject *parent = nullptr);
    static TokenStore *tokenStore();
    // Tests put an in-memory store here; nullptr goes back to the keychain.
    static void setTokenStore(TokenStore *store);
};
