/*
 * Gives senders and the hub's command table one shared set of names, so neither side spells out a
 * text. ApplicationFacade registers commands under these constants, and several names may lead to
 * the same command class. The names are matched as texts, so each has to stay different from the
 * others.
 */
#pragma once

#include <QString>

// The names of every notification the hub carries.
class ApplicationNotification
{
public:
    ApplicationNotification() = delete;

    // Vildra::start() sends this one with itself as the body and the language view's name as the
    // type.
    static inline const QString INITIALIZE_APP = QStringLiteral("initializeApp");
    static inline const QString LOAD_PERSISTED_DATA = QStringLiteral("loadPersistedData");
    static inline const QString SAVE_PERSISTED_DATA = QStringLiteral("savePersistedData");
    static inline const QString SET_LANGUAGE = QStringLiteral("setLanguage");
    static inline const QString CHANGE_VIEW = QStringLiteral("changeView");
    static inline const QString CHANGE_VIEW_WITHOUT_STATE = QStringLiteral("changeViewWithoutState");
    static inline const QString APPLICATION_ACTIVE_STATE = QStringLiteral("applicationActiveState");
    static inline const QString TOOL_CLICKED = QStringLiteral("toolClicked");
    static inline const QString TAKE_PICTURE = QStringLiteral("takePicture");
    static inline const QString INITIALIZE_CAMERA_ROLL = QStringLiteral("initializeCameraRoll");
    static inline const QString DELETE_PICTURE = QStringLiteral("deletePicture");
};
