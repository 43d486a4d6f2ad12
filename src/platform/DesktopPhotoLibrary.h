#pragma once

#include "PhotoLibrary.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The desktop's photo library: a file dialog over the pictures folder, which the window opens
// when browseRequested() is raised and answers through pick() or cancel(). A scripted session
// names the next file with pickNext(); the next browse then hands it over without a dialog.
class DesktopPhotoLibrary : public PhotoLibrary
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
public:
    explicit DesktopPhotoLibrary(QObject *parent = nullptr);

    static DesktopPhotoLibrary *create(QQmlEngine *, QJSEngine *);

    bool canBrowseForImage() const override { return true; }
    void browseForImage(const QRect &anchor) override;

    // The pictures folder the dialog starts in.
    QUrl folder() const;
    void pickNext(const QString &path) { m_scriptedPick = path; }
    // The dialog is open, waiting for a pick or a cancel.
    bool isBrowsing() const { return m_browsing; }

    Q_INVOKABLE void pick(const QUrl &file);
    Q_INVOKABLE void cancel();

signals:
    void browseRequested();

private:
    QString m_scriptedPick;
    bool m_browsing = false;
};
