#pragma once

#include "app/renderers/RowListModel.h"
#include "app/view/ViewCatalog.h"
#include "ScreenMediator.h"

#include <QtQml/qqmlregistration.h>

class MediatedView;
class QQuickItem;

// The tours screen's mediator: fills the list with the model's tours at the view's first
// activation (once per life of the view), opens the map for a chosen tour, and the
// information screen.
class ToursViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tours screen")
    Q_PROPERTY(RowListModel *tours READ tours CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool toursPopulated READ toursPopulated NOTIFY toursPopulatedChanged)
    Q_PROPERTY(QString infoLabel READ infoLabel CONSTANT)
    Q_PROPERTY(QString infoName READ infoName CONSTANT)
    // Per row: how far a started, unfinished tour has come ("3 of 8 visited"), else empty.
    Q_PROPERTY(QStringList progress READ progress NOTIFY progressChanged)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::TOURS.mediator);
    static inline const QString TOOLBAR_BUTTON = QStringLiteral("tourLabel");

    explicit ToursViewMediator(QQuickItem *view);

    RowListModel *tours() { return &m_tours; }
    int selectedIndex() const { return m_selectedIndex; }
    bool toursPopulated() const { return m_toursPopulated; }
    QString infoLabel() const { return m_infoLabel; }
    QString infoName() const { return m_infoName; }
    QStringList progress() const { return m_progress; }

    // A press on a row: the map opens set up for that tour.
    Q_INVOKABLE void select(int index);
    // The information button was pressed.
    Q_INVOKABLE void showInfo();

    void onRegister() override;

signals:
    void selectedIndexChanged();
    void toursPopulatedChanged();
    void progressChanged();

private:
    void activated() override;
    void populate();
    // Counts each tour's visited sites again: the visitor may have walked since.
    void countProgress();
    void tourSelected();

    RowListModel m_tours;
    int m_selectedIndex = -1;
    bool m_toursPopulated = false;
    QString m_infoLabel;
    QString m_infoName;
    QStringList m_progress;
};
