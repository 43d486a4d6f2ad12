#pragma once

#include "app/renderers/RowListModel.h"
#include "app/view/ViewCatalog.h"
#include "ScreenMediator.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

class MediatedView;
class QQuickItem;

// The home screen's mediator: the menu (map, tours, the park's picture page) and the
// information button. It makes sure the location service runs before the map is opened.
class HomeViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home screen")
    Q_PROPERTY(RowListModel *entries READ entries CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString infoLabel READ infoLabel CONSTANT)
    Q_PROPERTY(QString infoName READ infoName CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::HOME.mediator);
    static inline const QString TOOLBAR_BUTTON = QStringLiteral("homeLabel");
    static inline const QString WEB_PAGE_PATH = QStringLiteral("/vildra/map");

    explicit HomeViewMediator(QQuickItem *view);

    // The park's web page of pictures on the park's server.
    static QUrl webPageUrl();

    RowListModel *entries() { return &m_entries; }
    int selectedIndex() const { return m_selectedIndex; }
    QString infoLabel() const { return m_infoLabel; }
    QString infoName() const { return m_infoName; }

    // A menu row was chosen.
    Q_INVOKABLE void select(int index);
    // The information button was pressed.
    Q_INVOKABLE void showInfo();

    void onRegister() override;

signals:
    void selectedIndexChanged();

private:
    void activated() override;
    void handleListChange(const QString &id);
    void setSelectedIndex(int index);

    RowListModel m_entries;
    int m_selectedIndex = -1;
    QString m_infoLabel;
    QString m_infoName;
};
