#pragma once

#include "ScreenMediator.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The full-screen viewer's stand-in until the real viewer is in: it shows the picture of the
// view's body at its `index` and goes back. It offers neither comments nor upload.
class FullScreenStandInMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the full-screen viewer")
    Q_PROPERTY(QUrl picture READ picture CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(bool commentsAndUpload READ commentsAndUpload CONSTANT)
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
public:
    static inline const QString NAME = QStringLiteral("FullScreenViewMediator");

    explicit FullScreenStandInMediator(QQuickItem *view);

    QUrl picture() const { return m_picture; }
    int index() const { return m_index; }
    bool commentsAndUpload() const { return m_commentsAndUpload; }
    QString backLabel() const { return m_backLabel; }

    Q_INVOKABLE void back();

    void onRegister() override;

private:
    void activated() override;

    QUrl m_picture;
    int m_index = 0;
    bool m_commentsAndUpload = true;
    bool m_backPressed = false;
    QString m_backLabel;
};
