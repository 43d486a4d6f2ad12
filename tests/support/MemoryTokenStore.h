#pragma once

#include "lib/social/TokenStore.h"

#include <QHash>
#include <QTimer>

// A token store in memory, answering reads on the next turn of the event loop as the keychain
// does. With `keeps` false it behaves like a device without a keychain: writes are lost.
class MemoryTokenStore : public TokenStore
{
public:
    void read(const QString &key, ReadCallback done) override
    {
        const QString token = tokens.value(key);
        QTimer::singleShot(0, [done, token] { done(token); });
    }
    void write(const QString &key, const QString &token) override
    {
        ++writes;
        if (keeps)
            tokens.insert(key, token);
    }
    void remove(const QString &key) override { tokens.remove(key); }

    QHash<QString, QString> tokens;
    bool keeps = true;
    int writes = 0;
};
