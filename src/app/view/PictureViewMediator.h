#pragma once

#include "ScreenMediator.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/view/ViewCatalog.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The gallery's mediator: the visitor's picture list itself as the grid's model (so captures
// and deletes show at once), the cell padding, the back button, and a tap that opens the
// full-screen viewer on the whole list at the tapped picture.
class PictureViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the gallery")
    Q_PROPERTY(ImagesListModel *imageList READ imageList NOTIFY imageListChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString backLabel READ backLabel NOTIFY imageListChanged)
    // Said after a thumbnail's name while its picture waits to be sent.
    Q_PROPERTY(QString waitingLabel READ waitingLabel NOTIFY imageListChanged)
    Q_PROPERTY(qreal cellPadding READ cellPadding CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::PICTURE.mediator);
    static inline const QString TOOLBAR_BUTTON = QStringLiteral("picsLabel");
    static inline const QString TITLE = QStringLiteral("Pictures");
    // The cell padding of the thumbnails, at 160 DPI.
    static constexpr double CELL_PADDING = 5;

    explicit PictureViewMediator(QQuickItem *view);

    ImagesListModel *imageList() const { return m_imageList; }
    int selectedIndex() const { return m_selectedIndex; }
    QString backLabel() const { return m_backLabel; }
    QString waitingLabel() const { return m_waitingLabel; }
    // In the window's logical pixels.
    qreal cellPadding() const;

    // A thumbnail was tapped; a position outside the list selects nothing and does nothing.
    Q_INVOKABLE void select(int index);
    // What a screen reader says for the picture at `index`: its number, and whether it waits to be sent.
    Q_INVOKABLE QString spokenName(int index, bool waiting) const;
    Q_INVOKABLE void back();

    void onRegister() override;

signals:
    void imageListChanged();
    void selectedIndexChanged();

private:
    void activated() override;
    void setSelectedIndex(int index);

    QPointer<ImagesListModel> m_imageList;
    int m_selectedIndex = -1;
    QString m_backLabel;
    QString m_waitingLabel;
    QString m_pictureSpoken;
};
