#pragma once

#include <QString>

class PictureStore;

// The reviewers who may sign in: each a name and an Argon2id hash of their password (libsodium's
// crypto_pwhash_str), as rows of the table `reviewers`. The password itself is never kept.
class ReviewerStore
{
public:
    enum class Change { Added, PasswordChanged, Removed, NoSuchReviewer, Failed };

    // The table lives in the pictures' database, reached through the store's connection.
    explicit ReviewerStore(PictureStore &database);

    // Adds the reviewer, or gives an existing one the new password.
    Change add(const QString &name, const QString &password);
    // Removes the reviewer and every session of theirs.
    Change remove(const QString &name);
    // True when the name is a reviewer's and the password theirs. An unknown name costs as much
    // time as a known one, so the answer's speed does not tell which names exist.
    bool verify(const QString &name, const QString &password) const;

    // A name is 1 to 64 letters, digits or . _ @ -.
    static bool isName(const QString &name);
    // Why a new password is not taken, or empty when it is.
    static QString passwordProblem(const QString &password);

    static constexpr int MIN_PASSWORD = 10;
    // Longer ones are refused before any hashing: nobody types them, and they cost time.
    static constexpr int MAX_PASSWORD = 1024;

private:
    PictureStore &m_database;
};
