/*
 * Makes social clients from the application id and the settings' addresses, and picks their token
 * store: the one set by setTokenStore(), else a keychain store made on first use.
 */
#include "SocialService.h"

#include "app/ApplicationConst.h"
#include "app/Settings.h"
#include "lib/social/KeychainTokenStore.h"
#include "platform/Platform.h"

namespace {
TokenStore *g_override = nullptr;
}

TokenStore *SocialService::tokenStore()
{
    if (g_override)
        return g_override;
    static KeychainTokenStore keychain(QStringLiteral("Vildra"));
    return &keychain;
}

void SocialService::setTokenStore(TokenStore *store)
{
    // Only the pointer is kept, not ownership, and clients made from now on are configured with
    // it.
    g_override = store;
}

std::unique_ptr<SocialClient> SocialService::createClient(QObject *parent)
{
    SocialClient::Config config;
    config.appId = ApplicationConst::FACEBOOK_ID();
    config.loginUrl = Settings::instance().facebookLoginUrl();
    config.graphUrl = Settings::instance().facebookGraphUrl();
    config.tokenStore = tokenStore();
    config.openBrowser = [](const QUrl &url) {
        Platform *platform = Platform::instance();
        return platform && platform->openUrl(url);
    };
    return std::make_unique<SocialClient>(std::move(config), parent);
}
