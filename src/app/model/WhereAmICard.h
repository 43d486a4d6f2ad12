#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class SiteVo;

// The map's "Where am I" card, for a call to 112 with no network: the position as the app's
// coordinate texts write it (degrees and decimal minutes, WGS 84), the same in SWEREF 99 TM, the
// fix's accuracy and age, the nearest site with its distance and direction, and the park's
// name. It reads the location service's last fix and the chosen language's texts when it
// opens, and again every second while it is open (a new fix, a fix growing old).
class WhereAmICard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasFix READ hasFix NOTIFY changed)
    Q_PROPERTY(QString positionLabel READ positionLabel NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString gridLabel READ gridLabel NOTIFY changed)
    Q_PROPERTY(QString northingText READ northingText NOTIFY changed)
    Q_PROPERTY(QString eastingText READ eastingText NOTIFY changed)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY changed)
    Q_PROPERTY(QString ageText READ ageText NOTIFY changed)
    Q_PROPERTY(QString nearestText READ nearestText NOTIFY changed)
    Q_PROPERTY(QString parkName READ parkName NOTIFY changed)
    Q_PROPERTY(QString callLabel READ callLabel NOTIFY changed)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY changed)
    // Why "Call 112" did not open a dialler; empty until a tap found none.
    Q_PROPERTY(QString callNote READ callNote NOTIFY changed)
public:
    static inline const QString EMERGENCY_NUMBER = QStringLiteral("112");
    static constexpr int REFRESH_MS = 1000;

    // The texts of the chosen language, by the keys of the language table.
    using Labels = std::function<QString(const QString &key)>;

    explicit WhereAmICard(QObject *parent = nullptr);

    // Where the card reads; the app's hub, location service and clock unless a test says else.
    void setLabels(Labels labels) { m_labels = std::move(labels); }
    void setFixSource(std::function<QVariantMap()> fix) { m_fix = std::move(fix); }
    void setSites(std::function<QList<SiteVo *>()> sites) { m_sites = std::move(sites); }
    void setClock(std::function<qint64()> nowMs) { m_now = std::move(nowMs); }

    bool isOpen() const { return m_open; }
    QString buttonLabel() const { return text(QStringLiteral("whereAmILabel")); }
    QString title() const { return buttonLabel(); }
    bool hasFix() const { return m_hasFix; }
    QString positionLabel() const { return text(QStringLiteral("whereAmIPositionLabel")); }
    QString positionText() const { return m_positionText; }
    QString gridLabel() const { return text(QStringLiteral("whereAmIGridLabel")); }
    QString northingText() const { return m_northingText; }
    QString eastingText() const { return m_eastingText; }
    QString accuracyText() const { return m_accuracyText; }
    QString ageText() const { return m_ageText; }
    QString nearestText() const { return m_nearestText; }
    QString parkName() const { return text(QStringLiteral("parkNameLabel")); }
    QString callLabel() const { return text(QStringLiteral("call112Label")); }
    QString closeLabel() const { return text(QStringLiteral("closeLabel")); }
    QString callNote() const { return m_callNote; }

    // Open, the card is the back key's first answer (it closes); the map leaving closes it too.
    Q_INVOKABLE void show();
    Q_INVOKABLE void close();
    // "Call 112": the phone's dialler with the number filled in, or the reason there is none.
    Q_INVOKABLE void call();
    // Reads the fix and the clock again.
    void refresh();

    // The age of a fix in the language's words: "just now", "45 seconds", "3 minutes".
    static QString ageInWords(qint64 ageMs, const Labels &labels);

signals:
    void openChanged();
    void changed();

private:
    QString text(const QString &key) const;
    QLocale locale() const;

    Labels m_labels;
    std::function<QVariantMap()> m_fix;
    std::function<QList<SiteVo *>()> m_sites;
    std::function<qint64()> m_now;
    QTimer m_refresh;
    bool m_open = false;
    bool m_hasFix = false;
    QString m_positionText;
    QString m_northingText;
    QString m_eastingText;
    QString m_accuracyText;
    QString m_ageText;
    QString m_nearestText;
    QString m_callNote;
};
