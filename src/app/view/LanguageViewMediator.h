#pragma once

#include "app/renderers/RowListModel.h"
#include "app/view/ViewCatalog.h"
#include "ScreenMediator.h"

#include <QtQml/qqmlregistration.h>

class MediatedView;
class QQuickItem;

// The language screen's mediator: the bilingual prompt and the two languages; choosing one
// sends "setLanguage", which builds the model, writes the first data.json and goes home.
class LanguageViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the language screen")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(RowListModel *languages READ languages CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::LANGUAGE.mediator);
    // Each language named in itself: shown before any language table has been chosen, so
    // they cannot come from one.
    static inline const QString SWEDISH_NAME = QStringLiteral("Svenska");
    static inline const QString ENGLISH_NAME = QStringLiteral("English");

    explicit LanguageViewMediator(QQuickItem *view);

    QString heading() const;
    RowListModel *languages() { return &m_languages; }
    int selectedIndex() const { return m_selectedIndex; }

    // A row was chosen: its language is set and written to data.json.
    Q_INVOKABLE void select(int index);

    void onRegister() override;

signals:
    void selectedIndexChanged();

private:

    RowListModel m_languages;
    int m_selectedIndex = -1;
};
