#pragma once

#include "ScreenMediator.h"

#include <QtQml/qqmlregistration.h>

// Stands in for the in-app camera screen until it is built: it says what will be here and
// leads back. It takes the place (file and class names) the real screen will take.
class CameraViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the camera screen")
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
public:
    static inline const QString NAME = QStringLiteral("CAMERAVIEWMEDIATOR");
    // The language tables hold the finished app's texts only; this screen's own goes with it.
    static inline const QString MESSAGE = QStringLiteral(
        "Here comes the in-app camera. Until then, add pictures from the photo library.\n\n"
        "Här kommer appens egen kamera. Tills vidare kan du lägga till bilder från bildbiblioteket.");

    explicit CameraViewMediator(QQuickItem *view);

    QString message() const { return m_message; }
    QString backLabel() const { return m_backLabel; }
    Q_INVOKABLE void back();

    void onRegister() override;

private:
    void activated() override;

    QString m_message;
    QString m_backLabel;
    bool m_backPressed = false;
};
