#pragma once

#include "ScreenMediator.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/PictureViewerBody.h"
#include "app/view/ViewCatalog.h"

#include <QMetaObject>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class ImageContainer;
class ImageInfoVo;
class QPropertyAnimation;
class QQuickItem;

// The full-screen viewer's mediator. Three image containers take turns as the previous, the
// current and the next picture, the neighbours loaded ahead while hidden, so a swipe only moves
// pictures already decoded. The list is the one the opener gave: the visitor's live picture
// list (whose deletes show here at once), a list of one picture, or the site's pictures.
class FullScreenViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the full-screen viewer")
    Q_PROPERTY(QString backLabel READ backLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString deleteLabel READ deleteLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString uploadLabel READ uploadLabel NOTIFY labelsChanged)
    // The picture shown waits to be sent by itself; the mark's text.
    Q_PROPERTY(bool currentWaiting READ currentWaiting NOTIFY waitingChanged)
    Q_PROPERTY(QString waitingLabel READ waitingLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString commentLabel READ commentLabel NOTIFY labelsChanged)
    // The hint in the empty comment editor.
    Q_PROPERTY(QString commentHint READ commentHint NOTIFY labelsChanged)
    Q_PROPERTY(bool deleteShown READ deleteShown CONSTANT)
    Q_PROPERTY(bool uploadShown READ uploadShown CONSTANT)
    Q_PROPERTY(bool actionBarShown READ actionBarShown NOTIFY stateChanged)
    Q_PROPERTY(bool actionBarEnabled READ actionBarEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY stateChanged)
    Q_PROPERTY(bool saveShown READ saveShown NOTIFY stateChanged)
    Q_PROPERTY(bool gesturesEnabled READ gesturesEnabled NOTIFY stateChanged)
    Q_PROPERTY(qreal editorY READ editorY NOTIFY stateChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(qreal captionHeight READ captionHeight CONSTANT)
    Q_PROPERTY(qreal toolbarHeight READ toolbarHeight CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::FULLSCREEN.mediator);
    // Base heights at 160 DPI.
    static constexpr double CAPTION_HEIGHT = 120;
    static constexpr double TOOLBAR_HEIGHT = 50;
    static constexpr int MOVE_MS = 300;

    explicit FullScreenViewMediator(QQuickItem *view);
    ~FullScreenViewMediator() override;

    QString backLabel() const { return m_backLabel; }
    QString saveLabel() const { return m_saveLabel; }
    QString deleteLabel() const { return m_deleteLabel; }
    QString uploadLabel() const { return m_uploadLabel; }
    bool currentWaiting() const;
    QString waitingLabel() const { return m_waitingLabel; }
    QString commentLabel() const { return m_commentLabel; }
    QString commentHint() const { return m_commentHint; }
    bool deleteShown() const;
    // Only once the upload screen exists: until then the button would lead nowhere.
    bool uploadShown() const;
    bool actionBarShown() const { return m_actionBarShown; }
    bool actionBarEnabled() const { return m_actionBarEnabled; }
    bool editorOpen() const { return m_editorOpen; }
    bool saveShown() const { return m_saveShown; }
    bool gesturesEnabled() const { return m_gesturesEnabled; }
    qreal editorY() const { return m_editorY; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    qreal captionHeight() const;
    qreal toolbarHeight() const;

    int currentImageIndex() const { return m_currentImageIndex; }
    int length() const;
    ImageInfoVo *recordAt(int index) const;
    ImageInfoVo *imageInfoVo() const { return m_imageInfoVo; }
    ImageContainer *currentImageContainer() const { return m_current; }
    ImageContainer *previousImageContainer() const { return m_previous; }
    ImageContainer *nextImageContainer() const { return m_next; }
    bool moving() const { return m_transitionGroup.state() == QAbstractAnimation::Running; }
    // The move effects end at once (tests).
    void finishMove();

    // A swipe with its horizontal direction.
    Q_INVOKABLE void handleImageSwipe(int horizontal);
    Q_INVOKABLE void back();
    Q_INVOKABLE void seekDeleteConfirmation();
    Q_INVOKABLE void uploadImage();
    Q_INVOKABLE void viewComment();
    Q_INVOKABLE void saveComments();
    // The soft keyboard opened or closed: the comment panel sits on its top edge.
    void handleSoftkeyboardEvent(qreal keyboardHeight);

    void onRegister() override;

signals:
    void labelsChanged();
    void waitingChanged();
    void stateChanged();
    void captionChanged();

private:
    void activated() override;
    void deactivated() override;
    void takeList(const PictureViewerBody &body);
    void renderFirstTime();
    void replaceCurrentWithNext();
    void replaceCurrentWithPrevious();
    void move(ImageContainer *leaving, double leavingTo, ImageContainer *coming, double comingFrom);
    void moveEnded();
    void waitForReady(ImageContainer *container);
    void setViewTitle();
    void deleteImage();
    void closeComments();
    void setState(bool *field, bool value);
    void listenToKeyboard(bool on);
    static void show(ImageContainer *container, bool shown);

    QPointer<ImagesListModel> m_liveList;
    QList<ImageInfoVo *> m_fixedList;
    std::vector<std::unique_ptr<ImageInfoVo>> m_ownedRecords;
    int m_currentImageIndex = 0;
    ImageContainer *m_current = nullptr;
    ImageContainer *m_previous = nullptr;
    ImageContainer *m_next = nullptr;
    ImageInfoVo *m_imageInfoVo = nullptr;
    bool m_viewInitialized = false;
    bool m_swipes = false;
    bool m_actionBarShown = false;
    bool m_actionBarEnabled = true;
    bool m_editorOpen = false;
    bool m_saveShown = false;
    bool m_gesturesEnabled = false;
    qreal m_editorY = 0;
    QString m_caption;
    QString m_ofLabel;
    QString m_backLabel, m_saveLabel, m_deleteLabel, m_uploadLabel, m_commentLabel, m_commentHint, m_waitingLabel;
    QParallelAnimationGroup m_transitionGroup;
    QPropertyAnimation *m_currentTransition = nullptr;
    QPropertyAnimation *m_otherTransition = nullptr;
    QMetaObject::Connection m_readyConnection;
    QList<QMetaObject::Connection> m_keyboardConnections;
    QMetaObject::Connection m_swipeConnection;
};
