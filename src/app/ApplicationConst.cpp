/*
 * Forms the service addresses from the current settings at each call, so a changed server address
 * holds from the next call on.
 */
#include "ApplicationConst.h"

#include "Settings.h"
#include "lib/util/UploadProtocol.h"

QUrl ApplicationConst::UPLOAD_URL()
{
    return Settings::instance().serverUrl().resolved(QUrl(QLatin1String(UploadProtocol::PATH)));
}

QUrl ApplicationConst::AWARD_IMAGE()
{
    return Settings::instance().serverUrl().resolved(QUrl(AWARD_IMAGE_PATH));
}

QString ApplicationConst::FACEBOOK_ID()
{
    return Settings::instance().facebookAppId();
}
