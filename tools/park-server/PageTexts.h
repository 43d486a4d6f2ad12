#pragma once

#include <QString>

// The texts of the web pages in one of the two languages, and dates written as people of that
// language write them.
class PageTexts
{
public:
    enum class Language { English, Swedish };

    enum Key {
        MapTitle, MapEmpty, PictureWithoutCaption, PageOf, Newer, Older,
        ReviewTitle, ReviewEmpty, OldestShown, Approve, Reject, Taken, Received, Position, NoCaption, SignedInAs, SignOut,
        SignInTitle, Name, Password, SignIn, WrongPassword, TooManyAttempts, FormExpired, SignInNeeded,
        OtherLanguage, KeyCount
    };

    explicit PageTexts(Language language) : m_language(language) {}

    Language language() const { return m_language; }
    // "en" or "sv", for lang attributes and the switch link.
    QString code() const { return codeOf(m_language); }
    static QString codeOf(Language language);
    Language other() const { return m_language == Language::English ? Language::Swedish : Language::English; }

    QString text(Key key) const;
    // "14 June 2026, 11:02" or "14 juni 2026 kl. 11.02" from what the app sends ("Sun Jun 14
    // 11:02:40 GMT+0200 2026", the picture's own time), an EXIF date ("2026:06:14 11:02:40") or an
    // ISO time (the server's own, shown in the server's time zone); empty when it is none of them.
    QString date(const QString &raw) const;

private:
    Language m_language;
};
