#pragma once

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

// Shows the window white at that size, and skips the test unless the software renderer draws
// it: the tests that use it read its pixels back. A macro, since QVERIFY and QSKIP must leave
// the test function itself.
#define SHOW_SOFTWARE_WINDOW(window, width, height)                                                                    \
    do {                                                                                                               \
        (window).resize((width), (height));                                                                            \
        (window).setColor(Qt::white);                                                                                  \
        (window).show();                                                                                               \
        QVERIFY(QTest::qWaitForWindowExposed(&(window)));                                                              \
        if ((window).rendererInterface()->graphicsApi() != QSGRendererInterface::Software)                             \
            QSKIP("the pixels are read back from the software renderer");                                              \
    } while (false)
