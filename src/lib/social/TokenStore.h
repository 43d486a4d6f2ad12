#pragma once

#include <QString>

#include <functional>

// Where a sign-in's access token is kept between runs. The answer of a read comes later, through
// the callback (the OS keychain answers asynchronously); an empty token means none is kept.
class TokenStore
{
public:
    using ReadCallback = std::function<void(const QString &token)>;

    virtual ~TokenStore() = default;
    virtual void read(const QString &key, ReadCallback done) = 0;
    // A store that cannot keep the token keeps nothing: the next run signs in again.
    virtual void write(const QString &key, const QString &token) = 0;
    virtual void remove(const QString &key) = 0;
};
